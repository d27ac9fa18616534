// The engine's nine-argument "sin" in the browsers' WebAssembly: the page's
// build leaves the engine alone in build/web/engine-speed
// (web/bench/engine_speed.cpp); each browser runs it and prints the median
// time of one command, to set beside the native BM_SinCommand/9.
//   node web/test/engine_speed.mjs build/web/engine-speed [chromium] [firefox]
import { BROWSERS, launch, serve } from "./browser.mjs";

const [folder, ...names] = process.argv.slice(2);
if (!folder) {
  console.error("usage: node web/test/engine_speed.mjs ENGINE_SPEED_FOLDER [browser...]");
  process.exit(2);
}
const server = await serve(folder);
try {
  for (const name of names.length > 0 ? names : Object.keys(BROWSERS)) {
    const launched = await launch(name);
    if (!launched) {
      console.log(`${name}: skipped, not installed`);
      continue;
    }
    const { browser, close } = launched;
    try {
      const page = await browser.newPage();
      await page.goto(server.url);
      await page.waitForFunction(() => window.engineMicroseconds !== undefined, { timeout: 60000 });
      const microseconds = await page.evaluate(() => window.engineMicroseconds);
      if (microseconds < 0) throw new Error(`${name}: a command showed no formula`);
      console.log(`${name} ${await browser.version()}: nine-argument "sin", ` +
        `${microseconds.toFixed(1)} µs a command (median of nine rounds of 2,000)`);
    } finally {
      await close();
    }
  }
} finally {
  server.stop();
}
