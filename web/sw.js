// The offline copy: every file of the site is cached on the first visit, and the game
// then opens from the cache, network or not. A new build has a new version (stamped in by
// scripts/web/stamp-worker), installs beside the old one and replaces it.
"use strict";
const VERSION = "@VERSION@";
const FILES = ["@FILES@"];
const CACHE = "altura-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("altura-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// Cache first: the files of one version never change, so the network is only asked for
// what the cache lacks. The page itself ignores its query, so any link opens the game.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: request.mode === "navigate" }).then((hit) => hit || fetch(request))));
});
