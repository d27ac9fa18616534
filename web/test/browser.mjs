// What the page's tests and measurements share: the static server on
// 127.0.0.1 and a headless Chromium with a fresh profile, whose pages may
// load nothing but from that server.
import { spawn } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = fileURLToPath(new URL(".", import.meta.url));

export const chromiumPath = process.env.CHROMIUM ?? "/usr/bin/chromium";

// Serves folder on a free port; resolves to { url, stop }.
export function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [join(here, "..", "serve.mjs"), folder, "0"], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    server.on("error", reject);
    server.stdout.setEncoding("utf8");
    server.stdout.once("data", (line) =>
      resolve({ url: line.trim(), stop: () => server.kill() }),
    );
  });
}

export async function launch() {
  const profile = await mkdtemp(join(tmpdir(), "telm-chromium-"));
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: chromiumPath, headless: true, args, pipe: true,
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// Opens the page at url in a window of the given size; every request to
// another host is refused and listed in foreign.
export async function openPage(browser, url, { width = 700, height = 520, scale = 1 } = {}) {
  const page = await browser.newPage();
  const foreign = [];
  const errors = [];
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    const address = request.url();
    if (address.startsWith("data:") || new URL(address).hostname === "127.0.0.1") {
      request.continue();
    } else {
      foreign.push(address);
      request.abort();
    }
  });
  page.on("pageerror", (error) => errors.push(error.message));
  await page.setViewport({ width, height, deviceScaleFactor: scale });
  await page.goto(url, { waitUntil: "load" });
  await page.waitForSelector("body[data-ready]");
  return { page, foreign, errors };
}
