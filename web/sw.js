// The service worker: keeps one version of the game for offline play, in a cache of that version's
// own. publish.py fills in the version, its page (a copy under a hashed name, so the page cached is
// always this version's) and its files, whose names carry a hash of their content. The page and
// its files come from this version's cache only, so two versions never mix: a newer one installs
// beside it and takes over on the next visit, or at once when the player accepts the page's
// "update ready" notice. Only then are older caches deleted, the new one being complete by then.
"use strict";

const VERSION = "__VERSION__";
const PAGE = __PAGE__;
const FILES = __FILES__;
// What a language brings: kept in this version's cache once the page has fetched it, never before.
const LANGUAGES = __LANGUAGES__;
const CACHE = "two-replies-" + VERSION;

// All of this version's files, or no version at all: addAll stores none unless every one came,
// and the cache of a version that could not be had goes with it.
self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll([PAGE, ...FILES]))
      .catch((error) => caches.delete(CACHE).then(() => Promise.reject(error))),
  );
});

self.addEventListener("message", (event) => {
  if (event.data === "take over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("two-replies-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// What is not in the cache (it was evicted, or is not the game's) comes from the network; a language's
// file is kept as it comes, for offline play.
function fromCache(key, request, keep) {
  return caches.open(CACHE).then((cache) =>
    cache.match(key).then(
      (hit) =>
        hit ||
        fetch(request).then((response) => {
          if (keep && response.ok) cache.put(key, response.clone());
          return response;
        }),
    ),
  );
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope).pathname;
  const path = new URL(request.url).pathname;
  const isPage = request.mode === "navigate" && (path === scope || path === scope + "index.html");
  const name = path.substring(path.lastIndexOf("/") + 1);
  event.respondWith(fromCache(isPage ? PAGE : request, request, LANGUAGES.includes(name)));
});
