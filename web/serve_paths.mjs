// The development server's reading of a request's path, apart from any file
// system, so that it can be tried with any input (fuzz/fuzz_serve_paths.mjs):
// which file of the served folder a request names, or the status that
// refuses it.
import { join, normalize, sep } from "node:path";

// The path a request names, decoded; null when it is malformed (a bad
// percent escape, or a URL that does not parse, such as "//").
export function requestPath(url) {
  try {
    return decodeURIComponent(new URL(url, "http://host").pathname);
  } catch {
    return null;
  }
}

// Whether file is root or lies inside it; both absolute and normalised.
export function inside(root, file) {
  return file === root || file.startsWith(root.endsWith(sep) ? root : root + sep);
}

// The file of root (an absolute, normalised folder) that the request's URL
// names, as { file }, a folder's index.html for a path ending in "/"; or
// { status }: 400 for a malformed path, 403 for one that leaves root.
export function requestedFile(root, url) {
  const path = requestPath(url);
  if (path === null || path.includes("\0")) return { status: 400 };
  const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
  if (!inside(root, file)) return { status: 403 };
  return { file };
}
