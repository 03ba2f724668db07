// The test's own static server on the loopback interface, for the page and its worker alike.
// It sends the .br or .gz copy beside a file when asked for it (as the README tells a host to),
// can hold a link to a rate shared by every response with a delay before each, as a phone's
// network would, can go offline (every connection refused), and counts each file it sends and
// its bytes on the wire (a revalidation answered "not modified" is no download).
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".txt": "text/plain; charset=utf-8",
};

export class Server {
  // options: { compressed: send .br/.gz copies, bitsPerSecond: the link's rate (0: no limit),
  //            latencyMs: the delay before each response }
  constructor(dist, options = {}) {
    this.dist = dist;
    this.options = { compressed: true, bitsPerSecond: 0, latencyMs: 0, ...options };
    this.offline = false;
    this.sent = [];  // { file, bytes, encoding }
    this.linkFreeAt = 0;  // when the shared link has sent all it was given so far
    this.sockets = new Set();
    this.routes = new Map();  // the test's own pages and answers, by path
    this.delays = new Map();  // a file's next answer comes this many ms late, by name
  }

  start() {
    this.server = http.createServer((request, response) => this.answer(request, response));
    this.server.on("connection", (socket) => {
      if (this.offline) {
        socket.destroy();
        return;
      }
      this.sockets.add(socket);
      socket.on("close", () => this.sockets.delete(socket));
    });
    return new Promise((resolve) => this.server.listen(0, "127.0.0.1", () => {
      this.base = `http://127.0.0.1:${this.server.address().port}`;
      resolve(this);
    }));
  }

  // Every connection drops and none is taken: the network is gone.
  goOffline(offline = true) {
    this.offline = offline;
    if (offline) for (const socket of this.sockets) socket.destroy();
  }

  // Answers this path with a handler of the test's own, `handler(request, response)`: a page or
  // an answer that the game's origin serves to the test only.
  route(name, handler) {
    this.routes.set(name, handler);
    return this;
  }

  reset() {
    this.sent = [];
  }

  // The next request for the file (its name in the folder) is answered that many ms late; the
  // requests after it at once.
  delayNext(file, milliseconds) {
    this.delays.set(file, milliseconds);
    return this;
  }

  // The files sent, by name: { count, bytes }.
  files() {
    const byName = {};
    for (const { file, bytes, revalidated } of this.sent) {
      const entry = byName[file] || (byName[file] = { count: 0, bytes: 0, revalidated: 0 });
      if (revalidated) entry.revalidated += 1;
      else entry.count += 1;
      entry.bytes += bytes;
    }
    return byName;
  }

  async answer(request, response) {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    if (this.routes.has(name)) return this.routes.get(name)(request, response);
    if (name == "/blank.html") {
      response.writeHead(200, { "content-type": types[".html"], "cache-control": "no-store" });
      response.end("<!doctype html><link rel=\"icon\" href=\"data:,\"><canvas></canvas>");
      return;
    }
    const relative = name == "/" ? "index.html" : name.slice(1);
    const delay = this.delays.get(relative);
    if (delay) {
      this.delays.delete(relative);
      await sleep(delay);
    }
    const file = path.join(this.dist, path.normalize(relative));
    if (!file.startsWith(this.dist + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const accepts = String(request.headers["accept-encoding"] || "");
    let body = file;
    let encoding = null;
    for (const [token, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
      if (this.options.compressed && accepts.includes(token) && fs.existsSync(file + suffix)) {
        body = file + suffix;
        encoding = token;
        break;
      }
    }
    const bytes = fs.readFileSync(body);
    // A revalidation of what the browser holds costs no download, as with any static server.
    const tag = `"${fs.statSync(body).mtimeMs.toString(36)}-${bytes.length.toString(36)}"`;
    if (request.headers["if-none-match"] == tag) {
      this.sent.push({ file: relative, bytes: 0, encoding, revalidated: true });
      await sleep(this.options.latencyMs);
      response.writeHead(304, { etag: tag, "cache-control": "no-cache", vary: "accept-encoding" });
      response.end();
      return;
    }
    const headers = {
      etag: tag,
      "content-type": types[path.extname(file)] || "application/octet-stream",
      "content-length": bytes.length,
      // Revalidated every time: the worker's cache, not the HTTP cache, keeps the game offline.
      "cache-control": "no-cache",
      "vary": "accept-encoding",
    };
    if (encoding) headers["content-encoding"] = encoding;
    this.sent.push({ file: relative, bytes: bytes.length, encoding });
    const { bitsPerSecond, latencyMs } = this.options;
    if (latencyMs) await sleep(latencyMs);
    if (response.destroyed) return;
    response.writeHead(200, headers);
    if (!bitsPerSecond) {
      response.end(bytes);
      return;
    }
    // Piece by piece, each taking its turn on the one link, so that files sent at once share it.
    const piece = 8192;
    for (let at = 0; at < bytes.length && !response.destroyed; at += piece) {
      const chunk = bytes.subarray(at, at + piece);
      const now = Date.now();
      this.linkFreeAt = Math.max(now, this.linkFreeAt) + (chunk.length * 8 * 1000) / bitsPerSecond;
      await sleep(this.linkFreeAt - now);
      response.write(chunk);
    }
    response.end();
  }

  close() {
    for (const socket of this.sockets) socket.destroy();
    return new Promise((resolve) => this.server.close(() => resolve()));
  }
}
