// What the module's JavaScript calls outside itself, for the Closure
// Compiler, which would otherwise rename it: the canvas bridge of
// web/static/canvas_bridge.js, called from web/src/web_canvas.cpp.
/** @externs */
var TelmCanvases = {};
TelmCanvases.textOut = function (handle, x, y, bytes, size, cell, ascent, ink, paper) {};
TelmCanvases.fillRect = function (handle, left, top, width, height, color) {};
TelmCanvases.putPixels = function (handle, pixels, width, height) {};
