// Keeps the page playable offline: the game's files are cached under the build's version (made of
// their contents) and served from the cache first.
//
// On a first visit the page has put what it fetched into this version's cache already, so the
// worker fetches only the rest, and always from the server, past any HTTP cache: an update can
// never cache a stale file. A new version installs beside the old one and waits; the page says
// that an update is ready and hands over at its next start ("take over"), and the old files go.
const VERSION = "@VERSION@";
const CACHE = "icefish-" + VERSION;
// What the game needs offline, and its licences. The manifest and the icons, which the browser
// fetches by itself, are kept as they pass through (not fetched a second time here).
const FILES = ["./", "icefish.html", "icefish.js", "icefish.wasm", "icefish.deferred.wasm", "icefish.data",
               "notices.txt"];
const PASSING = ["manifest.webmanifest", "icon-192.png", "icon-512.png"];
// The game's files by their names inside the worker's folder ("" is the folder itself): anything
// else on the site (another page, a favicon.ico a browser asks for) is none of the worker's.
const OURS = new Set([...FILES, ...PASSING].map((file) => (file == "./" ? "" : file)));

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(FILES.map(async (file) => {
    if (await cache.match(file)) return;
    const response = await fetch(file, { cache: "reload" });
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    await cache.put(file, response);
  }))).then(async () => {
    // The first worker of a page takes it at once; a later version waits for its word.
    const current = await self.registration.active;
    if (!current) await self.skipWaiting();
  }));
});

self.addEventListener("message", (event) => {
  if (event.data == "take over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("icefish-") && name != CACHE)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  const folder = new URL(self.registration.scope).pathname;
  if (request.method != "GET" || url.origin != self.location.origin || !url.pathname.startsWith(folder) ||
      !OURS.has(url.pathname.slice(folder.length))) {
    return;
  }
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const hit = await cache.match(request, { ignoreSearch: true });
    if (hit) return hit;
    const response = await fetch(request);
    if (response.ok && !new URL(request.url).search) cache.put(request, response.clone()).catch(() => {});
    return response;
  }));
});
