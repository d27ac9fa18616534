// The page's speed in headless Chromium or Firefox, measured with
// performance.now() in the page (medians), and the bytes a first visit
// loads: the files the service worker's list names, each text file as its
// Brotli form beside it (web/precompress.mjs), which web/serve.mjs sends, or
// its gzip form, or gzipped at level 9 when it has neither, the compressed
// formats (WOFF2, PNG, which hosts send as they are) as they are.
//   node web/test/speed.mjs SITE_FOLDER [chromium|firefox]
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { brotliDecompressSync, gunzipSync, gzipSync } from "node:zlib";
import { launch, openPage, serve } from "./browser.mjs";

const site = process.argv[2];
const browserName = process.argv[3] ?? "chromium";
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(2)} ms`;

const server = await serve(site);
const launched = await launch(browserName);
if (!launched) process.exit(77);
const { browser, close } = launched;
console.log(`in ${browserName} ${(await browser.version())}`);
try {
  const loads = [];
  for (let i = 0; i < 7; ++i) {
    const { page } = await openPage(browser, server.url);
    loads.push(await page.evaluate(() => window.telm.readyAt));
    await page.close();
  }
  console.log(`page load to interactive: ${ms(median(loads))}`);

  const { page } = await openPage(browser, server.url);
  await page.$eval("#count", (field) => {
    field.value = "9";
    field.dispatchEvent(new Event("input"));
  });
  // A click to the picture in the canvas: reading a pixel back waits until
  // the drawing is rasterised.
  for (const command of ["sin", "cos", "tg", "ctg"]) {
    const times = await page.evaluate((command) => {
      const button = document.getElementById(command);
      const ctx = document.getElementById("formula").getContext("2d");
      const times = [];
      for (let i = 0; i < 21; ++i) {
        const start = performance.now();
        button.click();
        ctx.getImageData(0, 0, 1, 1);
        times.push(performance.now() - start);
      }
      return times;
    }, command);
    console.log(`nine-argument "${command}", click to painted: ${ms(median(times))}`);
  }
  for (const command of ["sin", "tg"]) {
    await page.click(`#${command}`);
    const times = await page.evaluate(() => {
      const bar = document.getElementById("scroll");
      const ctx = document.getElementById("formula").getContext("2d");
      const times = [];
      for (let i = 0; i < 101; ++i) {
        const start = performance.now();
        bar.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowRight", bubbles: true }));
        ctx.getImageData(0, 0, 1, 1);
        times.push(performance.now() - start);
      }
      return times;
    });
    console.log(`scroll step after "${command}": ${ms(median(times))}`);
  }
  await page.click("#sin");
  const derivation = await page.evaluate(() => {
    const start = performance.now();
    document.getElementById("show-derivation").click();
    return performance.now() - start;
  });
  console.log(`nine-argument "sin" derivation shown: ${ms(derivation)}`);
  await page.close();

  // On a phone at ratio 3 (and, in Chromium, at the auditor's fourfold
  // processor slow-down): opening the nine-argument tg derivation, and a
  // command with it open, each to the layout of what is on the screen,
  // which reading a box's size waits for.
  const slowDowns = browserName === "chromium" ? [1, 4] : [1];
  for (const slowDown of slowDowns) {
    const phone = (await openPage(browser, server.url, { width: 390, height: 800, scale: 3 })).page;
    let session = null;
    if (slowDown > 1) {
      session = await phone.createCDPSession();
      await session.send("Emulation.setCPUThrottlingRate", { rate: slowDown });
    }
    const result = await phone.evaluate(() => {
      const $ = (id) => document.getElementById(id);
      const laidOut = () => document.querySelector("#derivation .step:last-of-type").getBoundingClientRect().height +
        $("derivation").getBoundingClientRect().height;
      $("count").value = "9";
      $("count").dispatchEvent(new Event("input"));
      $("tg").click();
      let start = performance.now();
      $("show-derivation").click();
      laidOut();
      const open = performance.now() - start;
      const clicks = [];
      for (let i = 0; i < 9; ++i) {
        start = performance.now();
        $(i % 2 ? "tg" : "ctg").click();
        laidOut();
        clicks.push(performance.now() - start);
      }
      return { open, clicks };
    });
    const at = slowDown > 1 ? `, ${slowDown}x slower processor` : "";
    console.log(`nine-argument "tg" derivation opened at ratio 3${at}: ${ms(result.open)}`);
    console.log(`nine-argument click with the derivation open at ratio 3${at}: ${ms(median(result.clicks))}`);
    await session?.detach();
    await phone.close();
  }
} finally {
  await close();
  server.stop();
}

const worker = readFileSync(join(site, "sw.js"), "utf8");
const files = ["sw.js", ...JSON.parse(worker.match(/^const FILES = (.*);$/m)[1])
  .map((file) => (file === "./" ? "index.html" : file))];
// A compressed form counts only when it is the file's. The Brotli form is
// what web/serve.mjs and static hosts send to a browser, the gzip form to a
// client without Brotli.
function sentForm(packedFile, bytes, unpack) {
  const packed = readFileSync(packedFile);
  if (!unpack(packed).equals(bytes)) throw new Error(`${packedFile} is not its file's form`);
  return packed;
}
let total = 0;
let moduleTotal = 0;
let gzipTotal = 0;
for (const file of files) {
  const bytes = readFileSync(join(site, file));
  const gzipped = join(site, `${file}.gz`);
  const brotli = join(site, `${file}.br`);
  const kept = /\.(woff2|png)$/.test(file);
  const gzip = kept ? bytes.length
    : existsSync(gzipped) ? sentForm(gzipped, bytes, gunzipSync).length : gzipSync(bytes, { level: 9 }).length;
  const packed = !kept && existsSync(brotli) ? sentForm(brotli, bytes, brotliDecompressSync).length : gzip;
  total += packed;
  gzipTotal += gzip;
  if (["telm.wasm", "telm.js", "canvas_bridge.js", "app.js"].includes(file)) moduleTotal += packed;
  console.log(`${file}: ${bytes.length} bytes, ${packed} sent (${gzip} as gzip)`);
}
console.log(`module and its JavaScript, as sent: ${(moduleTotal / 1024).toFixed(1)} KiB`);
console.log(`the whole page, as a first visit loads it: ${(total / 1024).toFixed(1)} KiB ` +
            `(${(gzipTotal / 1024).toFixed(1)} KiB as gzip)`);
