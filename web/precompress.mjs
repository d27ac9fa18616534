// Writes beside each text file the page loads (HTML, CSS, JavaScript, the
// module, the manifest) its gzip form made by zopfli, a smaller deflate than
// gzip's own that every browser reads, and its Brotli form at the highest
// quality, smaller again, which every browser reads over https and from
// localhost; web/serve.mjs sends the Brotli form to a browser that takes it,
// else the gzip form, as static hosts do with files compressed beforehand.
// Both are the same bytes for the same file on every build.
// Run by the build after the worker is written:
//   node web/precompress.mjs ZOPFLI SITE_FOLDER
import { execFileSync } from "node:child_process";
import { existsSync, readdirSync, rmSync, statSync, writeFileSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, brotliDecompressSync, constants, gunzipSync } from "node:zlib";
import { pathToFileURL } from "node:url";

// The kinds of file that are sent compressed; WOFF2 and PNG are compressed
// formats already.
export const COMPRESSED_KINDS = /\.(html|css|js|wasm|webmanifest)$/;

export function precompress(zopfli, folder) {
  for (const name of readdirSync(folder)) {
    const file = join(folder, name);
    // A compressed form whose file has gone goes with it.
    const form = /\.(gz|br)$/.exec(name);
    if (form) {
      if (!existsSync(file.slice(0, -form[0].length))) rmSync(file);
      continue;
    }
    if (!COMPRESSED_KINDS.test(name)) continue;
    const fresh = (packed) => existsSync(packed) && statSync(packed).mtimeMs >= statSync(file).mtimeMs;
    const body = readFileSync(file);
    if (!fresh(`${file}.gz`)) {
      const gzip = execFileSync(zopfli, ["--gzip", "--i15", "-c", file], { maxBuffer: 1 << 28 });
      if (!gunzipSync(gzip).equals(body)) throw new Error(`${zopfli} wrote a ${name}.gz that is not ${name}`);
      writeFileSync(`${file}.gz`, gzip);
    }
    if (!fresh(`${file}.br`)) {
      const brotli = brotliCompressSync(body, { params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_MAX_WINDOW_BITS,
        [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
      } });
      if (!brotliDecompressSync(brotli).equals(body)) throw new Error(`the Brotli form of ${name} is not ${name}`);
      writeFileSync(`${file}.br`, brotli);
    }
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
