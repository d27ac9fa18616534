// Writes the page's service worker for a built page: the list of every file
// of the page in the folder, which the worker fetches when it installs, and a version
// made from their contents, so that any change of any file makes a new
// worker that replaces the old cache. Run by the build after every other
// file of the folder is in place:
//   node web/precache.mjs SITE_FOLDER SW_TEMPLATE
import { createHash } from "node:crypto";
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join, relative, sep } from "node:path";
import { pathToFileURL } from "node:url";

const WORKER = "sw.js";
// Files the folder holds for people rather than for the page: the font's
// licence, which the page never loads; and the gzip and Brotli forms of the
// page's files (web/precompress.mjs), which the server sends in their place.
const NOT_LOADED = /-LICENSE\.txt$|\.gz$|\.br$/;

// Every file of the page under folder, as sorted addresses relative to it.
export function siteFiles(folder) {
  const files = [];
  const walk = (dir) => {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
      const path = join(dir, entry.name);
      if (entry.name.startsWith(".")) continue;
      if (entry.isDirectory()) walk(path);
      else if (entry.isFile()) files.push(relative(folder, path).split(sep).join("/"));
    }
  };
  walk(folder);
  return files.filter((file) => file !== WORKER && !NOT_LOADED.test(file)).sort();
}

// The worker's text for the folder: the template with its VERSION and FILES
// lines written. "./" stands for the folder's address, which serves the page
// (index.html).
export function workerText(folder, template) {
  const files = siteFiles(folder);
  const hash = createHash("sha256").update(template);
  for (const file of files) hash.update(`\0${file}\0`).update(readFileSync(join(folder, file)));
  const version = hash.digest("hex").slice(0, 16);
  // The page itself is kept once, under the folder's address.
  const list = ["./", ...files.filter((file) => file !== "index.html")]
    .map((file) => JSON.stringify(file)).join(", ");
  const versionLine = /^const VERSION = .*;$/m;
  const filesLine = /^const FILES = .*;$/m;
  if (!versionLine.test(template) || !filesLine.test(template)) {
    throw new Error("the worker's template has no VERSION or FILES line");
  }
  return template
    .replace(versionLine, `const VERSION = ${JSON.stringify(version)};`)
    .replace(filesLine, `const FILES = [${list}];`);
}

// Writes folder/sw.js when its text changes; returns the version.
export function writeWorker(folder, templatePath) {
  const text = workerText(folder, readFileSync(templatePath, "utf8"));
  const target = join(folder, WORKER);
  let old = "";
  try {
    old = readFileSync(target, "utf8");
  } catch {}
  if (old !== text) writeFileSync(target, text);
  return text.match(/^const VERSION = "(.*)";$/m)[1];
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, template] = process.argv.slice(2);
  if (!folder || !template) {
    console.error("usage: precache.mjs SITE_FOLDER SW_TEMPLATE");
    process.exit(2);
  }
  writeWorker(folder, template);
}
