// Keeps the page playable offline: the game's files are cached under the build's version and
// served from the cache first (the licence notices are fetched when asked for). A new version caches its own files and drops the old ones.
const VERSION = "@VERSION@";
const CACHE = "icefish-" + VERSION;
const FILES = [
  "./", "icefish.html", "icefish.js", "icefish.wasm", "icefish.data",
  "manifest.webmanifest", "icon-192.png", "icon-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("icefish-") && name != CACHE)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method != "GET") return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, {ignoreSearch: true}).then((hit) => hit || fetch(event.request))));
});
