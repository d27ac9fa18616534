// The page offline after one visit, and a new build taking over: run on a
// copy of the built folder, served on one port throughout (a service
// worker belongs to its origin), in a browser context of its own.
import assert from "node:assert/strict";
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { writeWorker } from "../precache.mjs";
import { openPage, serve } from "./browser.mjs";

const workerTemplate = fileURLToPath(new URL("../static/sw.js", import.meta.url));

// The names of the page's caches and the number of files in each.
const cacheState = (page) => page.evaluate(async () => {
  const state = {};
  for (const key of await caches.keys()) state[key] = (await (await caches.open(key)).keys()).length;
  return state;
});

const workerVersion = async (folder) =>
  (await readFile(join(folder, "sw.js"), "utf8")).match(/^const VERSION = "(.*)";$/m)[1];
const workerFiles = async (folder) =>
  JSON.parse((await readFile(join(folder, "sw.js"), "utf8")).match(/^const FILES = (.*);$/m)[1]);

// Runs the offline checks; command(page) runs a command and returns what the
// page shows for it, expected is that.
export async function offline(browser, site, { command, expected }) {
  const folder = await mkdtemp(join(tmpdir(), "telm-site-"));
  await cp(site, folder, { recursive: true });
  let server = await serve(folder);
  const context = await browser.createBrowserContext();
  try {
    // The first visit: the worker installs with every file in its cache.
    const { page, errors } = await openPage(context, server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
    const version = await workerVersion(folder);
    const files = await workerFiles(folder);
    assert.ok(files.includes("telm.wasm") && files.includes("TelmFormulaSans-Regular.woff2") &&
              files.includes("./"), `the worker's list: ${files}`);
    assert.deepEqual(await cacheState(page), { [`telm-page ${server.url} ${version}`]: files.length });

    // The server gone, a reload: the page, its module and its font from the cache.
    await server.stop();
    await page.reload({ waitUntil: "load" });
    await page.waitForSelector("body[data-ready]");
    assert.equal(await command(page), expected, "a command offline");
    const named = await openPage(context, `${server.url}index.html`);
    assert.equal(await named.page.title(), await page.title(), "index.html offline");
    await named.page.close();
    await page.click("#show-derivation");
    const steps = await page.$$eval("#derivation .step", (c) => c.length);
    assert.ok(steps >= 2, `the derivation offline: ${steps} steps`);
    const font = await page.evaluate(() =>
      [...document.fonts].filter((f) => f.family.replace(/"/g, "") === "Telm Formula Sans").map((f) => f.status));
    assert.deepEqual(font, ["loaded"], "the font offline");

    // A new build on the same address: its worker replaces the old caches,
    // and the next load shows the new page.
    const index = join(folder, "index.html");
    await writeFile(index, (await readFile(index, "utf8"))
      .replace("</head>", '<meta name="telm-build" content="second">\n</head>'));
    const newVersion = writeWorker(folder, workerTemplate);
    assert.notEqual(newVersion, version);
    server = await serve(folder, server.port);
    // The cache an earlier worker of the page kept goes as well.
    await page.evaluate(async () => (await caches.open("telm-page")).put("x", new Response("x")));
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    const newCache = `telm-page ${server.url} ${newVersion}`;
    await page.waitForFunction(async (name) => {
      const keys = await caches.keys();
      return keys.length === 1 && keys[0] === name;
    }, { timeout: 10000 }, newCache);
    // The page says so, and its notice's one reload shows the new build.
    await page.waitForFunction(() => !document.getElementById("update").hidden, { timeout: 10000 });
    assert.equal(await page.$eval("#update", (b) => b.textContent), "Доступна новая версия — обновить");
    await Promise.all([page.waitForNavigation({ waitUntil: "load" }), page.click("#update")]);
    await page.waitForSelector("body[data-ready]");
    assert.equal(await page.$eval('meta[name="telm-build"]', (m) => m.content).catch(() => null), "second",
                 "the new build served");
    assert.equal(await page.$eval("#update", (b) => b.hidden), true, "no notice after the reload");
    assert.deepEqual(await cacheState(page), { [newCache]: files.length });
    assert.deepEqual(errors, [], "errors on the page");
    await page.close();
  } finally {
    await context.close();
    await server.stop();
    await rm(folder, { recursive: true, force: true });
  }
}
