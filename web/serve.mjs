// A static file server for the page's folder on 127.0.0.1, for trying the
// page and for its tests, with the headers of web/headers.mjs:
// node web/serve.mjs FOLDER [PORT]. Port 0 (the
// default) takes a free one; the address is printed as the first line.
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { constants, realpathSync } from "node:fs";
import { open, realpath } from "node:fs/promises";
import { extname, resolve } from "node:path";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { HEADERS } from "./headers.mjs";
import { inside, requestedFile } from "./serve_paths.mjs";

// The served folder as the system names it, links resolved, so that a
// file's own resolved path can be compared with it.
const root = realpathSync(resolve(process.argv[2] ?? "."));
const port = Number(process.argv[3] ?? 0);
const types = {
  ".html": "text/html; charset=utf-8", ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".woff2": "font/woff2", ".png": "image/png", ".txt": "text/plain; charset=utf-8",
  ".json": "application/json", ".webmanifest": "application/manifest+json",
};

// Whether the request's Accept-Encoding takes the coding (gzip, br):
// named, or "*", with a weight above 0.
function accepts(header, wanted) {
  let weight = null;
  for (const part of (header ?? "").split(",")) {
    const [coding, ...parameters] = part.trim().toLowerCase().split(";");
    if (coding !== wanted && !(coding === "*" && weight === null)) continue;
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith("q="));
    weight = q === undefined ? 1 : Number(q.slice(2));
    if (coding === wanted) break;
  }
  return weight !== null && weight > 0;
}

// How long reading one file may take before the request is answered 404.
const READ_MILLISECONDS = 10000;

// A status for a file that is not served.
class Refused extends Error {
  constructor(status) {
    super(`refused with ${status}`);
    this.status = status;
  }
}

// The bytes of a regular file of the served folder. A symbolic link is
// followed only where it stays inside the folder (403 otherwise); the file
// is opened without waiting (so a FIFO never holds a reading thread), and
// what is not a regular file (a FIFO, a device, a folder) is 404 unread.
async function readServed(file) {
  const real = await realpath(file).catch(() => {
    throw new Refused(404);
  });
  if (!inside(root, real)) throw new Refused(403);
  const handle = await open(real, constants.O_RDONLY | constants.O_NONBLOCK | constants.O_NOCTTY).catch(
    () => {
      throw new Refused(404);
    },
  );
  try {
    if (!(await handle.stat()).isFile()) throw new Refused(404);
    return await handle.readFile({ signal: AbortSignal.timeout(READ_MILLISECONDS) });
  } catch (error) {
    throw error instanceof Refused ? error : new Refused(404);
  } finally {
    await handle.close();
  }
}

// The forms a file may have beside it, the smaller first.
const FORMS = [
  { coding: "br", suffix: ".br", unpack: brotliDecompressSync },
  { coding: "gzip", suffix: ".gz", unpack: gunzipSync },
];

// The form beside file when it holds body, else null: a form left from an
// earlier version of the file is not sent. Each form is checked once for
// each version of its file.
const checkedForms = new Map();
async function packedForm(file, body, form) {
  const packed = await readServed(file + form.suffix).catch(() => null);
  if (!packed) return null;
  const key = createHash("sha256").update(form.suffix).update(body).update(packed).digest("hex");
  if (!checkedForms.has(key)) {
    let same = false;
    try {
      same = form.unpack(packed).equals(body);
    } catch {}
    checkedForms.set(key, same);
  }
  return checkedForms.get(key) ? packed : null;
}

const server = createServer(async (request, response) => {
  const named = requestedFile(root, request.url);
  if (named.status === 400) {
    response.writeHead(400, { "Content-Type": "text/plain" }).end("bad request\n");
    return;
  }
  if (named.status) {
    response.writeHead(named.status).end();
    return;
  }
  const { file } = named;
  try {
    // The file's Brotli or gzip form (web/precompress.mjs), the first that
    // there is and the browser takes; the file itself otherwise.
    let body = await readServed(file);
    const fileHeaders = { ...HEADERS, "Content-Type": types[extname(file)] ?? "application/octet-stream" };
    const original = body;
    for (const form of FORMS) {
      const packed = await packedForm(file, original, form);
      if (!packed) continue;
      fileHeaders.Vary = "Accept-Encoding";
      if (!fileHeaders["Content-Encoding"] && accepts(request.headers["accept-encoding"], form.coding)) {
        body = packed;
        fileHeaders["Content-Encoding"] = form.coding;
      }
    }
    // A tag of the contents as sent, so that a browser checking its kept
    // copy (as the service worker does when it installs) is answered without
    // the body.
    const tag = `"${createHash("sha256").update(body).digest("base64url").slice(0, 22)}"`;
    fileHeaders.ETag = tag;
    if (request.headers["if-none-match"] === tag) {
      response.writeHead(304, fileHeaders).end();
      return;
    }
    response.writeHead(200, fileHeaders);
    response.end(request.method === "HEAD" ? undefined : body);
  } catch (error) {
    if (error instanceof Refused && error.status === 403) {
      response.writeHead(403).end();
      return;
    }
    response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
  }
});

server.listen(port, "127.0.0.1", () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
