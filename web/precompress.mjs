// Writes beside each text file the page loads (HTML, CSS, JavaScript, the
// module, the manifest) its gzip form made by zopfli, a smaller deflate than
// gzip's own that every browser reads; web/serve.mjs sends it to a browser
// that accepts gzip, as static hosts do with files compressed beforehand.
// Run by the build after the worker is written:
//   node web/precompress.mjs ZOPFLI SITE_FOLDER
import { execFileSync } from "node:child_process";
import { existsSync, readdirSync, rmSync, statSync, writeFileSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { gunzipSync } from "node:zlib";
import { pathToFileURL } from "node:url";

// The kinds of file that are sent compressed; WOFF2 and PNG are compressed
// formats already.
export const COMPRESSED_KINDS = /\.(html|css|js|wasm|webmanifest)$/;

export function precompress(zopfli, folder) {
  for (const name of readdirSync(folder)) {
    const file = join(folder, name);
    // A compressed form whose file has gone goes with it.
    if (name.endsWith(".gz")) {
      if (!existsSync(file.slice(0, -3))) rmSync(file);
      continue;
    }
    if (!COMPRESSED_KINDS.test(name)) continue;
    const packed = `${file}.gz`;
    if (existsSync(packed) && statSync(packed).mtimeMs >= statSync(file).mtimeMs) continue;
    const body = readFileSync(file);
    const gzip = execFileSync(zopfli, ["--gzip", "--i15", "-c", file], { maxBuffer: 1 << 28 });
    if (!gunzipSync(gzip).equals(body)) throw new Error(`${zopfli} wrote a ${name}.gz that is not ${name}`);
    writeFileSync(packed, gzip);
  }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [zopfli, folder] = process.argv.slice(2);
  if (!zopfli || !folder) {
    console.error("usage: precompress.mjs ZOPFLI SITE_FOLDER");
    process.exit(2);
  }
  precompress(zopfli, folder);
}
