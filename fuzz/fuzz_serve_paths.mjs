// The development server's reading of a request's path (web/serve_paths.mjs)
// on generated request targets, for a bounded time: every answer is 400,
// 403 or a file of the served folder, never one outside it nor one whose
// name holds a NUL; a target without "." or ".." names the folder's file of
// its decoded path. Throws, and exits non-zero, on the first target that
// breaks a rule, printing it.
//   node fuzz/fuzz_serve_paths.mjs [SECONDS] [SEED]
import { isAbsolute, join, normalize, relative } from "node:path";
import { requestPath, requestedFile } from "../web/serve_paths.mjs";

const seconds = Number(process.argv[2] ?? 10);
let seed = Number(process.argv[3] ?? Date.now()) >>> 0;
const firstSeed = seed;

// A small generator of its own, so that a failing seed runs again alike.
function random(n) {
  seed = (seed * 1664525 + 1013904223) >>> 0;
  return seed % n;
}

const pieces = [
  "/", "//", ".", "..", "%2e", "%2E%2e", "%2f", "%2F", "%5c", "\\", "%00", "%", "%zz", "%e0%a4",
  "%c3%a9", "é", "index.html", "a", "sub", "?", "?x=/..", "#", "#/../..", ";", ":", "@", "~",
  "page", "page-2", "srv", "dist", "telm serve", "tmp", "%25", "+", " ", "%20", "\u2215", "\u00a0", "http://other/", "//evil", "%2e%2e%2f", "...",
];

function target() {
  let text = random(4) === 0 ? "" : "/";
  const count = 1 + random(12);
  for (let i = 0; i < count; ++i) {
    if (random(8) === 0) text += String.fromCharCode(random(0x250));
    else text += pieces[random(pieces.length)];
  }
  return text;
}

const roots = ["/srv/page", "/", "/tmp/telm serve/dist", "/srv/page-2"];
const ends = Date.now() + seconds * 1000;
let runs = 0;
while (Date.now() < ends) {
  for (let i = 0; i < 1000; ++i, ++runs) {
    const root = roots[random(roots.length)];
    const url = target();
    const answer = requestedFile(root, url);
    const what = `root ${JSON.stringify(root)}, target ${JSON.stringify(url)}, first seed ${firstSeed}`;
    if (answer.status !== undefined) {
      if (![400, 403].includes(answer.status)) throw new Error(`${what}: status ${answer.status}`);
      if (answer.status === 400 && requestPath(url) !== null && !requestPath(url).includes("\0")) {
        throw new Error(`${what}: 400 for a path that reads`);
      }
      continue;
    }
    const file = answer.file;
    if (typeof file !== "string" || file.includes("\0")) throw new Error(`${what}: file ${file}`);
    // Inside the folder, judged apart from the reading's own test.
    const within = relative(root, file);
    if (within === ".." || within.startsWith("../") || isAbsolute(within)) {
      throw new Error(`${what}: ${file} lies outside the folder`);
    }
    if (normalize(file) !== file) throw new Error(`${what}: ${file} is not normalised`);
    const path = requestPath(url);
    if (!path.split("/").some((name) => name === "." || name === "..")) {
      const expected = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
      if (file !== expected) throw new Error(`${what}: ${file}, expected ${expected}`);
    }
    // The same target is read the same way again.
    if (requestedFile(root, url).file !== file) throw new Error(`${what}: read two ways`);
  }
}
console.log(`fuzz_serve_paths: ${runs} targets in ${seconds} s, first seed ${firstSeed}`);
