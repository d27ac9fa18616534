// Writes one of the page's own files as the site ships it, smaller and with
// the same behaviour, from its readable source in web/static:
//   node web/minify.mjs CLOSURE_COMPILER SOURCE TARGET
// JavaScript goes through the Closure Compiler with its simple optimisations,
// which rename local names only and keep every property and global; the
// worker's VERSION and FILES lines, which web/precache.mjs fills in, are
// kept as they are. The style sheet loses its comments and the white space
// that separates nothing; the manifest is written as compact JSON.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join } from "node:path";
import { pathToFileURL } from "node:url";

// The lines of the worker's template that web/precache.mjs replaces.
const WORKER_LINES = /^const (VERSION|FILES) = .*;\n/gm;

function closure(compiler, text) {
  const folder = mkdtempSync(join(tmpdir(), "telm-minify-"));
  try {
    const source = join(folder, "in.js");
    const target = join(folder, "out.js");
    writeFileSync(source, text);
    // UTF-8 out, so the Cyrillic texts stay as they are (the font's
    // subsetter reads them from the shipped files).
    execFileSync(compiler, ["--compilation_level", "SIMPLE", "--language_out", "ECMASCRIPT_2021",
      "--charset", "UTF-8", "--emit_use_strict", "--warning_level", "QUIET",
      "--js", source, "--js_output_file", target], { stdio: ["ignore", "inherit", "inherit"] });
    return readFileSync(target, "utf8");
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

export function minifyScript(compiler, text) {
  const kept = text.match(WORKER_LINES) ?? [];
  const minified = closure(compiler, text.replace(WORKER_LINES, ""));
  if (kept.length === 0) return minified;
  // The kept lines after the strict directive, which must come first.
  const directive = "'use strict';";
  if (!minified.startsWith(directive)) throw new Error("the compiler wrote no strict directive");
  return `${directive}\n${kept.join("")}${minified.slice(directive.length)}`;
}

// Comments and white space out of a style sheet; quoted strings stay whole.
export function minifyStyle(text) {
  // Spaces beside braces, semicolons and commas, and after a colon, say
  // nothing; a space before a colon may start a pseudo-class of a
  // descendant, and one between words separates them, so those stay.
  const squeeze = (part) =>
    part.replace(/\s+/g, " ").replace(/ ?([{};,]) ?/g, "$1").replace(/: /g, ":").replace(/;}/g, "}");
  const tokens = /("(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*')|\/\*[\s\S]*?\*\//g;
  let out = "";
  let plain = "";
  let last = 0;
  for (const match of text.matchAll(tokens)) {
    // A comment counts as a space between what it separates.
    plain += text.slice(last, match.index) + (match[1] ? "" : " ");
    last = match.index + match[0].length;
    if (match[1]) {
      out += squeeze(plain) + match[1];
      plain = "";
    }
  }
  return (out + squeeze(plain + text.slice(last))).trim() + "\n";
}

export function minify(compiler, source) {
  const text = readFileSync(source, "utf8");
  switch (extname(source)) {
    case ".js": return minifyScript(compiler, text);
    case ".css": return minifyStyle(text);
    case ".webmanifest": return `${JSON.stringify(JSON.parse(text))}\n`;
    default: throw new Error(`no way to make ${source} smaller`);
  }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [compiler, source, target] = process.argv.slice(2);
  if (!compiler || !source || !target) {
    console.error("usage: minify.mjs CLOSURE_COMPILER SOURCE TARGET");
    process.exit(2);
  }
  writeFileSync(target, minify(compiler, source));
}
