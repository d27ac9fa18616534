// The page's service worker. When it installs it fetches every file of the
// page into a cache of this build's version, so the page works offline from
// its first visit; from then on the files come from that cache. A new build
// has a new version: its worker fills a new cache, takes over, and deletes
// the caches of older builds.
"use strict";

// Both written by web/precache.mjs at build time from the built page's folder.
const VERSION = "unbuilt";
const FILES = [];

const PREFIX = `telm-page ${self.registration.scope} `;
const CACHE = PREFIX + VERSION;
// The one cache of the page's earlier worker, which kept the last load.
const LEGACY = "telm-page";

self.addEventListener("install", (event) => {
  // "no-cache": each file is checked with the server, so that no copy the
  // browser kept from an older build slips into this build's cache.
  const requests = FILES.map((file) => new Request(file, { cache: "no-cache" }));
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(requests))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(
        keys.filter((key) => (key.startsWith(PREFIX) && key !== CACHE) || key === LEGACY)
          .map((key) => caches.delete(key)),
      ))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page is kept under the folder's address, which index.html also
  // names; its address may carry a query (?date=...): the page is the same.
  const navigation = request.mode === "navigate";
  const page = navigation && new URL(request.url).pathname.endsWith("/index.html");
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(page ? "./" : request, { ignoreSearch: navigation }))
      .then((cached) => cached ?? fetch(request)),
  );
});
