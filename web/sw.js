// The offline copy and the updates. Every file but the page, the manifest and this worker
// has its content's hash in its name (scripts/web/stamp-site.mjs), so a name always means
// the same bytes:
//
//   - hashed files come from the cache, and from the network only the first time;
//   - the page opens from the cache at once while the network is asked (a revalidation,
//     a few hundred bytes when nothing changed) whether there is a newer one; a newer page
//     is kept only once every file it names under a new name is fetched, then the open
//     pages are told so (they offer it to the player between runs, and the next start
//     opens on it);
//   - the first visit loads before this worker runs: the page then hands over the list of
//     what it fetched, which is copied from the browser's own cache, not downloaded again.
"use strict";
const CACHE = "altura-site";
const HASHED = /\.[0-9a-f]{16}\.[A-Za-z0-9]+$/;
const scope = () => new URL("./", self.registration.scope).href;

self.addEventListener("install", () => self.skipWaiting());

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("altura-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The table of hashed names a page carries (see web/index.html).
function filesOf(text) {
  const m = /var FILES = (\{[^}]*\});/.exec(text);
  try {
    return m ? JSON.parse(m[1]) : null;
  } catch {
    return null;
  }
}

async function cachedPage(cache) {
  const hit = await cache.match(scope());
  return hit ? hit.text() : null;
}

async function tellPages(files) {
  for (const client of await self.clients.matchAll({ type: "window" })) client.postMessage({ type: "latest", files });
}

// Fetches into the cache whatever of `urls` it lacks; `reuse` takes the browser's cached
// copy when there is one (what the page itself just loaded).
async function fill(cache, urls, reuse) {
  await Promise.all(urls.map(async (url) => {
    if (await cache.match(url)) return;
    const response = await fetch(url, reuse ? { cache: "force-cache" } : {});
    if (!response.ok) throw new Error(`${url}: ${response.status}`);
    await cache.put(url, response);
  }));
}

let checking = null;
// Asks the network for the page; a new one, and what it names, goes into the cache.
function checkForUpdate() {
  checking = checking || (async () => {
    const cache = await caches.open(CACHE);
    const response = await fetch(scope(), { cache: "no-cache" });
    if (!response.ok) return;
    const text = await response.clone().text();
    const old = await cachedPage(cache);
    if (text === old) return;
    const files = filesOf(text);
    if (!files) return;
    // What changed between the versions; the rest comes when a page asks for it, if ever.
    const before = filesOf(old || "") || {};
    const changed = Object.entries(files).filter(([plain, name]) => before[plain] !== name).map(([, name]) => name);
    await fill(cache, changed.map((name) => new URL(name, scope()).href), false);
    await cache.put(scope(), response);
    await tellPages(files);
  })().catch(() => {}).finally(() => { checking = null; });
  return checking;
}

async function page(event) {
  const cache = await caches.open(CACHE);
  const hit = await cache.match(scope());
  if (hit) {
    event.waitUntil(checkForUpdate());
    return hit;
  }
  const response = await fetch(event.request);
  if (response.ok && new URL(event.request.url).pathname === new URL(scope()).pathname) await cache.put(scope(), response.clone());
  return response;
}

async function fromCache(request, revalidate, event) {
  const cache = await caches.open(CACHE);
  const hit = await cache.match(request);
  const network = () => fetch(request).then(async (response) => {
    if (response.ok) await cache.put(request, response.clone());
    return response;
  });
  if (!hit) return network();
  if (revalidate) event.waitUntil(network().catch(() => {}));
  return hit;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin || url.pathname.endsWith("/sw.js")) return;
  if (request.mode === "navigate") {
    event.respondWith(page(event));
    return;
  }
  // Hashed files never change; the manifest and anything else unhashed are revalidated.
  event.respondWith(fromCache(request, !HASHED.test(url.pathname), event));
});

self.addEventListener("message", (event) => {
  const m = event.data || {};
  const reply = (answer) => event.source && event.source.postMessage(answer);
  if (m.type === "keep") {
    // What a page loaded, kept; hashed files of other versions go once no other page is open.
    event.waitUntil((async () => {
      const cache = await caches.open(CACHE);
      const urls = (m.urls || []).filter((u) => new URL(u).origin === self.location.origin && !u.endsWith("/sw.js"));
      const pageUrl = urls.find((u) => new URL(u).pathname === new URL(scope()).pathname || u.endsWith("/index.html"));
      const rest = urls.filter((u) => u !== pageUrl);
      if (pageUrl && !(await cache.match(scope()))) {
        const response = await fetch(pageUrl, { cache: "force-cache" });
        if (response.ok) await cache.put(scope(), response);
      }
      await fill(cache, rest, true);
      // Both this page's files and the newest version's stay (an update may be waiting).
      if (checking) await checking;
      const newest = filesOf((await cachedPage(cache)) || "") || {};
      const wanted = new Set([...Object.values(m.files || {}), ...Object.values(newest)].map((name) => new URL(name, scope()).href));
      if (Object.keys(m.files || {}).length && (await self.clients.matchAll({ type: "window" })).length <= 1) {
        for (const request of await cache.keys())
          if (HASHED.test(new URL(request.url).pathname) && !wanted.has(request.url)) await cache.delete(request);
      }
      reply({ type: "kept" });
    })().catch((e) => reply({ type: "not-kept", why: String(e) })));
  } else if (m.type === "hello") {
    // A page that opened after the last check: the newest version this worker knows.
    event.waitUntil(caches.open(CACHE).then(cachedPage).then((text) => {
      const files = text && filesOf(text);
      if (files) reply({ type: "latest", files });
    }));
  }
});
