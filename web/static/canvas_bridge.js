// The browser's side of the module's canvas (web/src/web_canvas.cpp): the
// canvases by handle, each drawn in logical pixels, scaled to the device
// pixel ratio when asked, with the advance of every character cell measured
// once per font size.
"use strict";

const TelmCanvases = {
  list: [],
  advances: new Map(),
  colours: new Map(),

  // Registers a canvas of width × height logical pixels under handle.
  register(handle, canvas, width, height, scaled) {
    const ratio = scaled ? window.devicePixelRatio || 1 : 1;
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    canvas.style.width = width + "px";
    const ctx = canvas.getContext("2d", { alpha: true });
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.textBaseline = "alphabetic";
    this.list[handle] = { canvas, ctx, font: "", fill: -1 };
  },

  // $00BBGGRR as a CSS colour.
  colour(value) {
    let css = this.colours.get(value);
    if (!css) {
      css = `rgb(${value & 255},${(value >> 8) & 255},${(value >> 16) & 255})`;
      this.colours.set(value, css);
    }
    return css;
  },

  setFill(entry, value) {
    if (entry.fill !== value) {
      entry.ctx.fillStyle = this.colour(value);
      entry.fill = value;
    }
  },

  // The cell's width: the glyph's advance, rounded to whole pixels as the
  // desktop's font metrics give it.
  advance(ctx, size, byte) {
    const key = size * 256 + byte;
    let width = this.advances.get(key);
    if (width === undefined) {
      width = Math.max(1, Math.round(ctx.measureText(String.fromCharCode(byte)).width));
      this.advances.set(key, width);
    }
    return width;
  },

  // Each byte as one opaque character cell: the paper filled over the cell,
  // the glyph on it. Returns the x after the last cell.
  textOut(handle, x, y, bytes, size, cell, ascent, ink, paper) {
    const entry = this.list[handle];
    const ctx = entry.ctx;
    const font = `${size}px "Telm Formula Sans"`;
    if (entry.font !== font) {
      ctx.font = font;
      entry.font = font;
    }
    for (const byte of bytes) {
      const width = this.advance(ctx, size, byte);
      this.setFill(entry, paper);
      ctx.fillRect(x, y, width, cell);
      this.setFill(entry, ink);
      ctx.fillText(String.fromCharCode(byte), x, y + ascent);
      x += width;
    }
    return x;
  },

  fillRect(handle, left, top, width, height, colour) {
    const entry = this.list[handle];
    this.setFill(entry, colour);
    entry.ctx.fillRect(left, top, width, height);
  },

  // The whole pixel layer, $00BBGGRR per pixel, put in at the top left.
  putPixels(handle, pixels, width, height) {
    const entry = this.list[handle];
    const image = entry.ctx.createImageData(width, height);
    const out = new Uint32Array(image.data.buffer);
    // ImageData is R, G, B, A in memory: on a little-endian machine the
    // $00BBGGRR value with an opaque alpha byte on top.
    for (let i = 0; i < pixels.length; ++i) out[i] = pixels[i] | 0xff000000;
    entry.ctx.putImageData(image, 0, 0);
  },
};
