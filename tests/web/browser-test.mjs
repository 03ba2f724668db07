// Plays the browser build in Debian's Chromium, headless, on a phone-sized touch screen served
// from a loopback server: real touches at the positions the game reports for its controls,
// through the tutorial's first steps, a reload that must keep the save, a resize, and no errors
// on the console. Then it measures the download, the first frame, the frame time and the memory,
// and prints medians with ratios against floors measured in the same run.
//   node browser-test.mjs DIST_FOLDER
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";

const dist = path.resolve(process.argv[2] || "build/web/dist");
const runs = Number(process.env.ICEFISH_WEB_RUNS || 5);
const phone = { viewport: { width: 412, height: 870 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".txt": "text/plain; charset=utf-8",
};

// A static server on the loopback interface; "/blank.html" is the floor page. It notes every
// file it sends, which is what a first visit downloads.
const sent = new Set();
function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    if (name == "/blank.html") {
      response.writeHead(200, { "content-type": types[".html"] });
      response.end("<!doctype html><canvas></canvas>");
      return;
    }
    const file = path.join(dist, path.normalize(name == "/" ? "/index.html" : name));
    if (!file.startsWith(dist + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    sent.add(file);
    response.writeHead(200, { "content-type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
}
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// A page of the game, with every console error and uncaught exception kept.
async function open(context, url) {
  const page = await context.newPage();
  const errors = [];
  const lines = [];
  page.on("console", (message) => {
    lines.push(`${message.type()}: ${message.text()}`);
    if (message.type() == "error") errors.push(message.text());
  });
  page.on("pageerror", (error) => errors.push(error.stack || String(error)));
  await page.goto(url);
  try {
    await page.waitForFunction(() => window.firstFrameAt !== undefined, null, { timeout: 60000 });
  } catch (error) {
    throw new Error(`no first frame; the console said:\n${lines.join("\n")}\n${errors.join("\n")}`);
  }
  return { page, errors };
}

// Where the game says a control is, in the page's CSS pixels; { error } when it is not shown.
function controlAt(page, name) {
  return page.evaluate((name) => {
    const answer = JSON.parse(Module.ccall("icefish_control", "string", ["string"], [name]));
    if (answer.error) return answer;
    const box = Module.canvas.getBoundingClientRect();
    return { x: box.left + answer.x * box.width, y: box.top + answer.y * box.height, coveredBy: answer.coveredBy };
  }, name);
}

async function tap(page, name) {
  const at = await controlAt(page, name);
  if (at.error) throw new Error(`cannot tap ${name}: ${at.error}`);
  await page.touchscreen.tap(at.x, at.y);
}

// The record in the save file the game wrote (Base64 of its JSON), or null.
function saved(page) {
  return page.evaluate(() => {
    try {
      const text = new TextDecoder().decode(Module.FS.readFile("/save/playerData.json"));
      return JSON.parse(atob(text.trim()));
    } catch (error) {
      return null;
    }
  });
}

async function waitFor(what, test, milliseconds = 15000) {
  const end = Date.now() + milliseconds;
  while (Date.now() < end) {
    if (await test()) return true;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return false;
}

// Taps a control and waits until the save shows the tutorial's next step.
async function tutorialStep(page, control, step) {
  await tap(page, control);
  const at = await controlAt(page, control);
  const reached = await waitFor(control, async () => (await saved(page))?.tutorial == step);
  check(reached, `tutorial step ${step} after a touch on ${control}` +
                 (at.coveredBy ? ` (covered by ${at.coveredBy})` : ""));
  if (!reached && process.env.ICEFISH_WEB_SHOTS) {
    await page.screenshot({ path: `${process.env.ICEFISH_WEB_SHOTS}/step-${step}.png` });
  }
  return reached;
}

// Waits until a copy of the save folder to IndexedDB started after this moment has ended.
async function waitForCopy(page) {
  const start = await page.evaluate(() => ({ copies: Module.saveSync.copies, running: Module.saveSync.running }));
  const needed = start.copies + (start.running ? 2 : 1);
  return waitFor("copy", () => page.evaluate((n) => Module.saveSync.copies >= n && !Module.saveSync.running, needed), 20000);
}

async function canvasMatchesColumn(page) {
  return page.evaluate(() => {
    const box = Module.canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio;
    return Math.abs(Module.canvas.width - Math.round(box.width * ratio)) <= 1 &&
           Math.abs(Module.canvas.height - Math.round(box.height * ratio)) <= 1;
  });
}

async function main() {
  for (const file of ["icefish.html", "icefish.js", "icefish.wasm", "icefish.data"]) {
    check(fs.existsSync(path.join(dist, file)), `${file} was built`);
  }
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({
    executablePath: execFileSync("sh", ["-c", "command -v chromium"]).toString().trim(),
    headless: true,
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist",
           "--autoplay-policy=no-user-gesture-required"],
  });
  const figures = {};
  try {
    // The player's path on a phone.
    const context = await browser.newContext(phone);
    const { page, errors } = await open(context, `${base}/icefish.html`);
    check(await canvasMatchesColumn(page), "the canvas is drawn at the device's pixel ratio");
    await page.waitForFunction(() => navigator.serviceWorker.controller || navigator.serviceWorker.ready, null,
                               { timeout: 15000 }).catch(() => {});
    await page.waitForTimeout(500);
    figures.downloaded = [...sent];
    check(["icefish.html", "icefish.js", "icefish.wasm", "icefish.data"].every(
            (file) => figures.downloaded.includes(path.join(dist, file))), "the page loaded its four files");
    // The tutorial's first five steps, each by a touch where the game shows the control; the
    // page is resized half-way (a phone's browser bar or keyboard), and play goes on.
    let reached = 0;
    const step = async (control, next) => {
      if (reached == next - 1 && (await tutorialStep(page, control, next))) reached = next;
    };
    await step("GetFish0", 1);
    await step("ClickStoreMenu", 2);
    await page.setViewportSize({ width: 412, height: 700 });
    await page.waitForTimeout(500);
    check(await canvasMatchesColumn(page), "the canvas follows a resize");
    await step("ClickBox1", 3);
    await step("SellFish", 4);
    check(await waitFor("guest", async () => (await saved(page))?.orderSts?.[0] == 1, 30000),
          "the tutorial's guest comes to the counter");
    await step("ClickGuest0", 5);

    // The frames so far (the first second is the start), and the memory.
    const frames = await page.evaluate(() => Module.frameTimes.slice(30));
    figures.frame = median(frames);
    figures.frameP95 = [...frames].sort((a, b) => a - b)[Math.floor(frames.length * 0.95)];
    figures.memory = await page.evaluate(() => Module.HEAP8.buffer.byteLength);
    figures.floorFrame = median(await page.evaluate(() => {
      const times = [];
      for (let run = 0; run < 15; ++run) {
        const start = performance.now();
        let sum = 0;
        for (let i = 1; i < 200000; ++i) sum += Math.sqrt(i);
        times.push(performance.now() - start + sum * 0);
      }
      return times;
    }));
    check(await waitForCopy(page), "the save folder is copied to IndexedDB by itself");
    await page.reload();
    await page.waitForFunction(() => window.firstFrameAt !== undefined, null, { timeout: 60000 });
    await page.waitForTimeout(1500);
    check(reached > 0 && (await saved(page))?.tutorial == reached,
          `the save survives a reload (tutorial step ${reached})`);

    // Once loaded, the service worker's copy plays without the network.
    await context.setOffline(true);
    await page.reload();
    check(await page.waitForFunction(() => window.firstFrameAt !== undefined, null, { timeout: 30000 })
            .then(() => true, () => false), "the game starts again offline");
    await context.setOffline(false);

    check(errors.length == 0, `no console errors${errors.length ? ": " + errors.join(" | ") : ""}`);
    await context.close();

    // On a desktop the game is a centred portrait column.
    const desktop = await browser.newContext({ viewport: { width: 1280, height: 760 } });
    const wide = await open(desktop, `${base}/icefish.html`);
    const box = await wide.page.evaluate(() => Module.canvas.getBoundingClientRect().toJSON());
    check(Math.abs(box.width / box.height - 9 / 19) < 0.01 && Math.abs(box.x + box.width / 2 - 640) < 2,
          `a desktop shows a centred 9:19 column (${box.width.toFixed(0)} x ${box.height.toFixed(0)})`);
    check(wide.errors.length == 0, "no console errors on a desktop");
    await desktop.close();

    // The first frame after navigation, in fresh contexts, against a blank page's first frame.
    const firsts = [];
    const blanks = [];
    const marks = [];
    for (let run = 0; run < runs; ++run) {
      const fresh = await browser.newContext(phone);
      const blank = await fresh.newPage();
      await blank.goto(`${base}/blank.html`);
      blanks.push(await blank.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now())))));
      const game = await open(fresh, `${base}/icefish.html`);
      firsts.push(await game.page.evaluate(() => window.firstFrameAt));
      marks.push(await game.page.evaluate(() => ({ ...Module.startMarks, frame: window.firstFrameAt })));
      await fresh.close();
    }
    figures.first = median(firsts);
    // Where the time goes: the runtime's start, the save folder's read, the game, the window
    // (renderer, fonts, mixer), the first frame.
    const phases = [["running", "runtime"], ["loaded", "save folder"], ["game", "game"],
                    ["window", "window"], ["frame", "first frame"]];
    figures.phases = phases.map(([mark, label], i) =>
      `${label} ${median(marks.map((m) => m[mark] - (i ? m[phases[i - 1][0]] : 0))).toFixed(0)}`).join(", ");
    figures.floorFirst = median(blanks);
  } finally {
    await browser.close();
    server.close();
  }

  // What the phone's first visit downloaded (the service worker's copies included), compressed
  // as a server would with brotli.
  let raw = 0;
  let brotli = 0;
  for (const file of figures.downloaded) {
    const bytes = fs.readFileSync(file);
    raw += bytes.length;
    brotli += zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
  const ms = (value) => `${value.toFixed(value < 10 ? 2 : 0)} ms`;
  console.log("");
  console.log("measure (medians)                 this run                           goal");
  console.log(`download, brotli, all files       ${mb(brotli).padEnd(10)} (raw ${mb(raw)}, ${figures.downloaded.length} files)  <= 1.0 MB`);
  console.log(`first frame after navigation      ${ms(figures.first).padEnd(10)} (${(figures.first / figures.floorFirst).toFixed(1)} x a blank page's ${ms(figures.floorFirst)})  <= 800 ms`);
  console.log(`  (${figures.phases} ms)`);
  console.log(`frame, tick and draw submission   ${ms(figures.frame).padEnd(10)} (p95 ${ms(figures.frameP95)}, ${(figures.frame / figures.floorFrame).toFixed(2)} x a JS floor of ${ms(figures.floorFrame)})  <= 2 ms`);
  console.log(`wasm memory                       ${(figures.memory / 1048576).toFixed(0)} MiB                                 <= 64 MiB`);
  console.log("");
  if (failures.length) {
    console.log(`${failures.length} check(s) failed`);
    process.exit(1);
  }
  console.log("every check passed");
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
