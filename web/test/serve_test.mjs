// The page's development server under malformed requests: each is answered
// 400 and the server goes on serving, a good request after them included;
// a file's gzip form sent only to a client that takes gzip; and what is not
// a regular file of the folder (a FIFO, a device, a folder, a link that
// leaves it) refused without being opened, the server serving on.
//   node web/test/serve_test.mjs
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { get } from "node:http";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from "node:zlib";

const serveScript = fileURLToPath(new URL("../serve.mjs", import.meta.url));
const folder = mkdtempSync(join(tmpdir(), "telm-serve-"));
writeFileSync(join(folder, "index.html"), "<!doctype html><title>t</title>\n");
const script = "console.log('a script sent compressed');\n".repeat(20);
writeFileSync(join(folder, "app.js"), script);
writeFileSync(join(folder, "app.js.gz"), gzipSync(script));
// A file with both forms, and a Brotli form left from an earlier version.
writeFileSync(join(folder, "both.js"), script);
writeFileSync(join(folder, "both.js.gz"), gzipSync(script));
writeFileSync(join(folder, "both.js.br"), brotliCompressSync(script));
writeFileSync(join(folder, "stale.js"), script);
writeFileSync(join(folder, "stale.js.gz"), gzipSync(script));
writeFileSync(join(folder, "stale.js.br"), brotliCompressSync("console.log('the version before');\n"));
// A gzip form left from an earlier version of its file.
writeFileSync(join(folder, "old.js"), script);
writeFileSync(join(folder, "old.js.gz"), gzipSync("console.log('the version before');\n"));
// Special files and links: a FIFO that no writer opens, a twin of /dev/zero
// where this user may make one, a folder, a link out of the folder and one
// that stays in it.
const outside = mkdtempSync(join(tmpdir(), "telm-serve-outside-"));
writeFileSync(join(outside, "secret.txt"), "not to be served\n");
assert.equal(spawnSync("mkfifo", [join(folder, "fifo.txt")]).status, 0, "mkfifo failed");
const haveDevice = spawnSync("mknod", [join(folder, "zero.txt"), "c", "1", "5"]).status === 0;
mkdirSync(join(folder, "sub.txt"));
symlinkSync(join(outside, "secret.txt"), join(folder, "out.txt"));
symlinkSync("../" + folder.split("/").pop() + "/index.html", join(folder, "in.html"));
symlinkSync(outside, join(folder, "away"));

// The answer to a GET of path with the request headers given: its status,
// headers and body as they came (no decoding).
function fetchRaw(port, path, headers) {
  return new Promise((resolve, reject) => {
    get({ host: "127.0.0.1", port, path, headers }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () =>
        resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });
}

// Sends one request line as it is (no client normalises the path) and
// resolves to the status code of the answer, or rejects when the connection
// ends without one.
function statusOf(port, target) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, "127.0.0.1");
    let answer = "";
    socket.setEncoding("latin1");
    // A server that hangs fails the test here, not at CTest's limit.
    socket.setTimeout(10000, () => socket.destroy(new Error(`no answer to ${target} within 10 s`)));
    socket.on("connect", () =>
      socket.write(`GET ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`));
    socket.on("data", (chunk) => (answer += chunk));
    socket.on("error", reject);
    socket.on("close", () => {
      const match = /^HTTP\/1\.1 (\d{3})/.exec(answer);
      if (match) resolve(Number(match[1]));
      else reject(new Error(`no answer to ${target}: ${JSON.stringify(answer)}`));
    });
  });
}

const server = spawn(process.execPath, [serveScript, folder, "0"], { stdio: ["ignore", "pipe", "pipe"] });
let errors = "";
server.stderr.on("data", (chunk) => (errors += chunk));
const exited = new Promise((resolve) => server.on("exit", (code, signal) => resolve({ code, signal })));
try {
  const address = await new Promise((resolve, reject) => {
    let out = "";
    server.stdout.on("data", (chunk) => {
      out += chunk;
      if (out.includes("\n")) resolve(out.split("\n")[0].trim());
    });
    server.on("exit", () => reject(new Error(`the server ended before it listened: ${errors}`)));
  });
  const port = Number(new URL(address).port);
  const cases = [
    ["/%", 400], ["/a%ZZ", 400], ["//", 400], ["/%E0%A4%A", 400], ["/a%00b", 400],
    ["/index.html", 200], ["/", 200], ["/missing.txt", 404],
  ];
  for (const [target, expected] of cases) {
    const status = await statusOf(port, target);
    assert.equal(status, expected, `GET ${target}: status ${status}, expected ${expected}`);
  }
  // The gzip form to a client that takes gzip, the file itself otherwise;
  // either way the same text, marked as varying with Accept-Encoding.
  const encodings = [
    ["gzip, deflate, br", true], ["br;q=1.0, gzip;q=0.8", true], ["*", true], [undefined, false],
    ["identity", false], ["gzip;q=0", false], ["gzip;q=0, *", false], ["br", false],
  ];
  for (const [acceptEncoding, packed] of encodings) {
    const headers = acceptEncoding === undefined ? {} : { "Accept-Encoding": acceptEncoding };
    const answer = await fetchRaw(port, "/app.js", headers);
    const what = `app.js for Accept-Encoding ${acceptEncoding}`;
    assert.equal(answer.status, 200, what);
    assert.equal(answer.headers["content-encoding"], packed ? "gzip" : undefined, what);
    assert.equal(answer.headers.vary, "Accept-Encoding", what);
    assert.equal((packed ? gunzipSync(answer.body) : answer.body).toString(), script, what);
    // A kept copy of this form is confirmed without a body.
    const again = await fetchRaw(port, "/app.js", { ...headers, "If-None-Match": answer.headers.etag });
    assert.deepEqual([again.status, again.body.length], [304, 0], `${what}, checked again`);
  }
  // The Brotli form where there is one and the client takes br, the gzip
  // form where it takes only gzip; a Brotli form of another version never.
  const forms = [
    ["/both.js", "gzip, deflate, br", "br"], ["/both.js", "br;q=1.0, gzip;q=0.8", "br"],
    ["/both.js", "*", "br"], ["/both.js", "gzip", "gzip"], ["/both.js", "br;q=0, gzip", "gzip"],
    ["/both.js", undefined, undefined], ["/stale.js", "gzip, deflate, br", "gzip"],
  ];
  const unpack = { br: brotliDecompressSync, gzip: gunzipSync };
  for (const [path, acceptEncoding, coding] of forms) {
    const headers = acceptEncoding === undefined ? {} : { "Accept-Encoding": acceptEncoding };
    const answer = await fetchRaw(port, path, headers);
    const what = `${path} for Accept-Encoding ${acceptEncoding}`;
    assert.equal(answer.headers["content-encoding"], coding, what);
    assert.equal(answer.headers.vary, "Accept-Encoding", what);
    assert.equal((coding ? unpack[coding](answer.body) : answer.body).toString(), script, what);
  }
  const plain = await fetchRaw(port, "/index.html", { "Accept-Encoding": "gzip" });
  assert.equal(plain.headers["content-encoding"], undefined, "a file without a gzip form");
  assert.equal(plain.body.toString(), "<!doctype html><title>t</title>\n");
  const old = await fetchRaw(port, "/old.js", { "Accept-Encoding": "gzip" });
  assert.equal(old.headers["content-encoding"], undefined, "a gzip form of another version");
  assert.equal(old.body.toString(), script, "a gzip form of another version");

  // Not regular files of the folder: refused unread, however often asked,
  // and the server answers the next request at once.
  const refusals = [
    ["/fifo.txt", 404], ["/fifo.txt", 404], ["/fifo.txt", 404], ["/fifo.txt", 404], ["/fifo.txt", 404],
    ["/sub.txt", 404], ["/out.txt", 403], ["/away/secret.txt", 403],
  ];
  if (haveDevice) refusals.push(["/zero.txt", 404]);
  for (const [target, expected] of refusals) {
    const status = await statusOf(port, target);
    assert.equal(status, expected, `GET ${target}: status ${status}, expected ${expected}`);
  }
  const started = Date.now();
  const index = await fetchRaw(port, "/index.html", {});
  assert.equal(index.status, 200, "index.html after the FIFO");
  assert.ok(Date.now() - started < 2000, `index.html took ${Date.now() - started} ms after the FIFO`);
  const linked = await fetchRaw(port, "/in.html", {});
  assert.deepEqual([linked.status, linked.body.toString()], [200, "<!doctype html><title>t</title>\n"],
    "a link that stays in the folder");

  // Still serving after every malformed request.
  assert.equal(await statusOf(port, "/index.html"), 200, "the server stopped serving");
  assert.equal(server.exitCode, null, `the server exited: ${errors}`);
  console.log("serve: passed");
} finally {
  server.kill();
  await exited;
  rmSync(folder, { recursive: true, force: true });
  rmSync(outside, { recursive: true, force: true });
}
