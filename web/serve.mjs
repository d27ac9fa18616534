// A static file server for the page's folder on 127.0.0.1, for trying the
// page and for its tests: node web/serve.mjs FOLDER [PORT]. Port 0 (the
// default) takes a free one; the address is printed as the first line.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";

const root = resolve(process.argv[2] ?? ".");
const port = Number(process.argv[3] ?? 0);
const types = {
  ".html": "text/html; charset=utf-8", ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".woff2": "font/woff2", ".png": "image/png", ".txt": "text/plain; charset=utf-8",
  ".json": "application/json",
};

// The path a request names, decoded; null when it is malformed (a bad
// percent escape, or a URL that does not parse, such as "//").
function requestPath(url) {
  try {
    return decodeURIComponent(new URL(url, "http://host").pathname);
  } catch {
    return null;
  }
}

const server = createServer(async (request, response) => {
  const path = requestPath(request.url);
  if (path === null || path.includes("\0")) {
    response.writeHead(400, { "Content-Type": "text/plain" }).end("bad request\n");
    return;
  }
  const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
  if (file !== root && !file.startsWith(root + sep)) {
    response.writeHead(403).end();
    return;
  }
  try {
    const body = await readFile(file);
    response.writeHead(200, {
      "Content-Type": types[extname(file)] ?? "application/octet-stream",
      "Cache-Control": "no-cache",
    });
    response.end(request.method === "HEAD" ? undefined : body);
  } catch {
    response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
  }
});

server.listen(port, "127.0.0.1", () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
