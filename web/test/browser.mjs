// What the page's tests and measurements share: the static server on
// 127.0.0.1 (which sends the page's strict security policy), and a headless
// Chromium or Firefox with a fresh profile, driven by puppeteer-core (Chromium
// over its DevTools protocol, Firefox over WebDriver BiDi).
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = fileURLToPath(new URL(".", import.meta.url));

export { POLICY } from "../headers.mjs";

// The browsers the tests run in, each from Debian's package unless the
// environment names another binary.
export const BROWSERS = {
  chromium: process.env.CHROMIUM ?? "/usr/bin/chromium",
  firefox: process.env.FIREFOX ?? "/usr/bin/firefox-esr",
};

// The name's browser binary, or null with a line saying why it is skipped.
export function browserPath(name) {
  const path = BROWSERS[name];
  if (!path) throw new Error(`unknown browser ${name}; one of ${Object.keys(BROWSERS).join(", ")}`);
  if (existsSync(path)) return path;
  console.log(`skipped: ${name} is not installed at ${path} (scripts/install-deps installs it)`);
  return null;
}

// Serves folder on port (0: a free one); resolves to { url, port, stop },
// stop resolving once the server has gone.
export function serve(folder, port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [join(here, "..", "serve.mjs"), folder, String(port)], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    server.on("error", reject);
    server.stdout.setEncoding("utf8");
    server.stdout.once("data", (line) => {
      const url = line.trim();
      const stop = () => new Promise((done) => {
        if (server.exitCode !== null || server.signalCode !== null) return done();
        server.once("exit", () => done());
        server.kill();
      });
      resolve({ url, port: Number(new URL(url).port), stop });
    });
  });
}

// Launches the named browser headless with a fresh profile.
export async function launch(name) {
  const executablePath = browserPath(name);
  if (!executablePath) return null;
  const profile = await mkdtemp(join(tmpdir(), `telm-${name}-`));
  let browser;
  if (name === "chromium") {
    const args = [
      "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      `--user-data-dir=${profile}`,
    ];
    // Chromium's sandbox refuses to start as root.
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    browser = await puppeteer.launch({ executablePath, headless: true, args, pipe: true });
  } else {
    browser = await puppeteer.launch({
      browser: "firefox", executablePath, headless: true, userDataDir: profile,
      extraPrefsFirefox: {
        // Timers to the microsecond, as Chromium's, for the measurements.
        "privacy.reduceTimerPrecision": false,
        // The clipboard read back without the paste button Firefox shows.
        "dom.events.testing.asyncClipboard": true,
        "dom.events.asyncClipboard.readText": true,
        "dom.serviceWorkers.enabled": true,
      },
    });
  }
  return {
    browser,
    name,
    close: async () => {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// Opens the page at url in a tab of the given size. Requests to another
// host are listed in foreign; script errors, console errors and every
// violation of the security policy in errors.
export async function openPage(browser, url, { width = 700, height = 520, scale = 1, ready = true } = {}) {
  const page = await browser.newPage();
  const foreign = [];
  const errors = [];
  page.on("request", (request) => {
    const address = request.url();
    if (!address.startsWith("data:") && !address.startsWith("blob:") &&
        new URL(address).hostname !== "127.0.0.1") {
      foreign.push(address);
    }
  });
  page.on("pageerror", (error) => errors.push(`script error: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(`console error: ${message.text()}`);
  });
  // Reported through the console, which both browsers pass on.
  await page.evaluateOnNewDocument(() => {
    document.addEventListener("securitypolicyviolation", (event) => {
      console.error(`security policy violation: ${event.violatedDirective} ` +
                    `blocked ${event.blockedURI || "(inline)"} at ${event.sourceFile}:${event.lineNumber}`);
    });
  });
  await page.setViewport({ width, height, deviceScaleFactor: scale });
  const response = await page.goto(url, { waitUntil: "load" });
  if (ready) await page.waitForSelector("body[data-ready]");
  return { page, foreign, errors, response };
}
