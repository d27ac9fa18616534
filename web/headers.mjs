// The headers a static host of the page sends with every file: the strict
// security policy the page is written for (scripts, styles, fonts and the
// module only from its own files, WebAssembly compiled from them, nothing
// evaluated from a string), no guessing of types, and a check with the
// server before a kept copy is used. web/serve.mjs sends them; the README
// lists them for other hosts.
export const POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'";

export const HEADERS = {
  "Content-Security-Policy": POLICY,
  "X-Content-Type-Options": "nosniff",
  "Cache-Control": "no-cache",
};
