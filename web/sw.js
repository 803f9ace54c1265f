// The offline worker: it keeps every file of one build in a cache named by that build, and
// serves the page from it. The list below is written by the build (scripts/web-site.py).
//
// A new build is fetched into its own cache while the old one still serves; it takes over at the
// next launch (once no page of the old build is open), and the old cache is deleted then, so a
// page never mixes the files of two builds.
"use strict";

const BUILD = {{build}};

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(BUILD.name).then(function (cache) {
    // Past the browser's own cache: the worker's copy is the one the server has now.
    return cache.addAll(BUILD.files.map(function (file) { return new Request(file, { cache: "no-cache" }); }));
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith("moonward-") && name !== BUILD.name;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

const scope = new URL(self.registration.scope);

self.addEventListener("fetch", function (event) {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  // The page, with whatever the address asks of it (?autoplay, ?script=...), is the build's page.
  const page = request.mode === "navigate";
  const key = page ? "./" : url.pathname.slice(scope.pathname.length) || "./";
  if (!page && BUILD.files.indexOf(key) < 0) return;
  event.respondWith(caches.open(BUILD.name).then(function (cache) {
    return cache.match(new URL(key, scope).href).then(function (kept) {
      return kept || fetch(request);
    });
  }));
});
