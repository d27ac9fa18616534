// The page's development server under malformed requests: each is answered
// 400 and the server goes on serving, a good request after them included.
//   node web/test/serve_test.mjs
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";

const serveScript = fileURLToPath(new URL("../serve.mjs", import.meta.url));
const folder = mkdtempSync(join(tmpdir(), "telm-serve-"));
writeFileSync(join(folder, "index.html"), "<!doctype html><title>t</title>\n");

// Sends one request line as it is (no client normalises the path) and
// resolves to the status code of the answer, or rejects when the connection
// ends without one.
function statusOf(port, target) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, "127.0.0.1");
    let answer = "";
    socket.setEncoding("latin1");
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
  // Still serving after every malformed request.
  assert.equal(await statusOf(port, "/index.html"), 200, "the server stopped serving");
  assert.equal(server.exitCode, null, `the server exited: ${errors}`);
  console.log("serve: passed");
} finally {
  server.kill();
  await exited;
  rmSync(folder, { recursive: true, force: true });
}
