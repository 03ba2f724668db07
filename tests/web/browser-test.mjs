// Plays the browser build in the three engines of phones (Chromium, Firefox, WebKit; see
// engines.mjs), each on a phone-sized screen served by the test's own server on loopback:
//   - the tutorial to its end by touches at the positions the game reports for its controls,
//     with a reload, a navigation, a clean close and kills of the browser (SIGKILL to its process
//     group, then the same profile opened again) right after its steps: a step must survive the
//     first three however soon they come, and a kill that comes a second or more after it;
//   - an offline start from the service worker, Copy save and Paste save with the clipboard
//     allowed and refused, no console errors, and every screen size with a screenshot;
//   - the download of a first visit (each file once, its bytes), the first frame, the frame
//     time, the memory, the animation frames a second and the time from a tap to its change.
// In Chromium a slow phone besides: the CPU slowed 6 times and the network through the server at
// 1.6 Mbit/s with 150 ms a request, for the page and its worker alike.
//   node browser-test.mjs DIST_FOLDER [--engine chromium|firefox|webkit]... [--slow-phone]
//   --slow-phone plays the slow phone alone (for work on the start).
//   ICEFISH_WEB_SHOTS=FOLDER keeps the screenshots there.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { launch, newProfile, sleep, stopDisplay } from "./engines.mjs";
import { Server } from "./server.mjs";
import { webkitKills } from "./webkit-kills.mjs";

const args = process.argv.slice(2);
const dist = path.resolve(args.find((arg, i) => !arg.startsWith("--") && args[i - 1] != "--engine") || "build/web/dist");
const chosen = args.flatMap((arg, i) => (args[i - 1] == "--engine" ? [arg] : []));
const slowOnly = args.includes("--slow-phone");
const engines = slowOnly ? [] : chosen.length ? chosen : ["chromium", "firefox", "webkit"];
const shots = process.env.ICEFISH_WEB_SHOTS || "";
if (shots) fs.mkdirSync(shots, { recursive: true });

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}
const note = (what) => console.log(`     ${what}`);
// The failures of an engine's first run, when it was played again.
const played = [];
// A goal of the slow phone's figures: said, and counted apart from the checks (a miss does not
// fail the run: the figures hang on the machine's load as much as on the page).
const missed = [];
function goal(ok, what) {
  console.log(`${ok ? "ok  " : "MISS"} ${what}`);
  if (!ok) missed.push(what);
}
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  if (!sorted.length) return NaN;
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
};

// Whether `test` comes true within the time. A look at the page can itself take long on a loaded
// machine (in WebKit it answers the page's open dialogs first), so the last look starts after the
// time is up: what the page had done by then is seen.
async function waitFor(test, milliseconds = 15000, every = 100) {
  const end = Date.now() + milliseconds;
  for (;;) {
    const last = Date.now() >= end;
    try {
      if (await test()) return true;
    } catch {}
    if (last) return false;
    await sleep(Math.max(0, Math.min(every, end - Date.now())));
  }
}

// The starts in which WebKitGTK's WebAssembly trapped (see engines.mjs), each started again.
const engineFaults = [];

// The page's first frame after it was opened (ms after its navigation), or null.
async function firstFrame(page, milliseconds = 60000, again = false) {
  // A page that failed will not draw: no need to wait for it.
  await waitFor(() => page.evaluate(() => window.firstFrameAt !== undefined || (window.pageErrors || []).length > 0), milliseconds);
  const drawn = await page.evaluate(() => window.firstFrameAt).catch(() => undefined);
  if (drawn !== undefined && drawn !== null) return drawn;
  const state = await startState(page);
  // WebKitGTK 2.50 now and then traps in the game's start ("Out of bounds memory access") where
  // no other engine ever has: such a start is said, counted and made once more.
  const trap = (state.errors || []).find((error) => /^RuntimeError: Out of bounds memory access/.test(error));
  if (page.engine == "webkit" && trap && !again) {
    engineFaults.push(trap.split("\n").slice(0, 4).join(" "));
    note(`webkit trapped in the game's start, an engine fault: ${trap.split("\n").slice(0, 2).join(" ")}; started again`);
    await page.reload();
    return firstFrame(page, milliseconds, true);
  }
  note(`no first frame in ${milliseconds / 1000} s; the page: ${JSON.stringify(state)}`);
  return null;
}

// How far a page that has not drawn got in its start, for a failure's note.
function startState(page) {
  return page.evaluate(() => ({
    url: location.href,
    said: (document.getElementById("status") || {}).textContent,
    loaded: window.loadMarks || {},
    started: (window.Module && Module.startMarks) || {},
    saveRead: !!(window.Module && Module.saveSync && Module.saveSync.loaded),
    errors: window.pageErrors || [],
  })).catch((error) => ({ unanswered: String(error.message || error).slice(0, 200) }));
}

// Where the game says a control is, in the page's CSS pixels; { error } when it is not shown.
function controlAt(page, name) {
  return page.evaluate((name) => {
    if (!window.Module || !Module.ccall) return { error: "the game has not started" };
    const answer = JSON.parse(Module.ccall("icefish_control", "string", ["string"], [name]));
    if (answer.error) return answer;
    const box = Module.canvas.getBoundingClientRect();
    return { x: box.left + answer.x * box.width, y: box.top + answer.y * box.height, coveredBy: answer.coveredBy };
  }, name);
}

// A touch on a control, once the player could see it: a control that appeared between two of the
// game's frames (a popup the clipboard's answer opened) lies under what the last frame showed
// until the next one draws it, and a touch there lands on that instead. One that stays covered
// (say, by the tutorial's own mask) is touched all the same, and the caller's checks tell.
async function tap(page, name) {
  let at = null;
  await waitFor(async () => {
    at = await controlAt(page, name);
    return !at.error && !at.coveredBy;
  }, 3000, 20);
  if (at.error) throw new Error(`cannot tap ${name}: ${at.error}`);
  await page.tap(at.x, at.y);
  return at;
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

// The text the game shows in a control's label.
const textOf = (page, name) => page.evaluate((name) => Module.ccall("icefish_text", "string", ["string"], [name]), name);

// The tutorial, as a player goes through it: each touch and the step it reaches; a wait first
// where the game needs time (the first guest walks in, the new employee's popup settles).
const tutorial = [
  { control: "GetFish0", step: 1 },
  { control: "ClickStoreMenu", step: 2 },
  { control: "ClickBox1", step: 3 },
  { control: "SellFish", step: 4 },
  { control: "ClickGuest0", step: 5, before: async (page) => waitFor(async () => (await saved(page))?.orderSts?.[0] == 1, 30000) },
  { control: "ClickStoreMenu", step: 6 },
  { control: "OpenHole1", step: 7 },
  { control: "ClickEmplMenu", step: 8 },
  { control: "GetEmplIce2", step: 9 },
  // The new employee's popup closes by its button once it settles (not there after a restart).
  { control: "RewardEmplPopup/ClosePopup", closes: true },
  { control: "ClickHole1", step: 10 },
  { control: "SelectEmpl2", step: 11, last: true },
];
const reached = (record, entry) => record && (entry.last ? record.toturialEnd === true : record.tutorial >= entry.step);

// What comes right after a step: nothing, or one of the ways a page goes away. Each must keep
// the step; a kill must keep it when it came a second or more after.
const interruptions = {
  1: "reload", 2: "navigation", 3: "close", 4: "kill-late", 5: "kill-early", 6: "reload",
  7: "kill-late", 8: "close", 9: "kill-early", 10: "navigation", 11: "kill-late",
};

const sizes = [
  { name: "phone-360x740", width: 360, height: 740 },
  { name: "phone-390x844", width: 390, height: 844 },
  { name: "phone-412x915", width: 412, height: 915 },
  { name: "tablet-820x1180", width: 820, height: 1180 },
  { name: "desktop-1366x768", width: 1366, height: 768 },
  { name: "phone-sideways-844x390", width: 844, height: 390 },
];

// Counts the page's animation frames for a while: frames a second.
const animationRate = (page, milliseconds) => page.evaluate((milliseconds) => new Promise((resolve) => {
  let frames = 0;
  const start = performance.now();
  const step = (now) => {
    frames += 1;
    if (now - start < milliseconds) requestAnimationFrame(step);
    else resolve((frames - 1) / ((now - start) / 1000));
  };
  requestAnimationFrame(step);
}), milliseconds);

// The time from a touch to the first animation frame at which the game shows its change: here
// the settings popup, opened and closed by touches, a few times; median in ms.
async function tapToChange(page, times = 4) {
  await page.evaluate(() => {
    if (window.touchedAt === undefined) {
      for (const name of ["touchend", "mouseup"]) {
        document.addEventListener(name, () => { window.touchedAt = performance.now(); }, { capture: true });
      }
      window.touchedAt = 0;
    }
  });
  const shown = (page) => page.evaluate(() => new Promise((resolve) => {
    const look = () => {
      const at = JSON.parse(Module.ccall("icefish_control", "string", ["string"], ["SettingPopup/ClosePopup"]));
      return !at.error;
    };
    resolve(look());
  }));
  const waitChange = (open) => page.evaluate((open) => new Promise((resolve) => {
    const started = performance.now();
    const look = () => {
      const at = JSON.parse(Module.ccall("icefish_control", "string", ["string"], ["SettingPopup/ClosePopup"]));
      if (!at.error == open) resolve(performance.now() - window.touchedAt);
      else if (performance.now() - started > 5000) resolve(null);
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }), open);
  const times_ = [];
  for (let i = 0; i < times; ++i) {
    for (const open of [true, false]) {
      if ((await shown(page)) == open) continue;
      await tap(page, open ? "ClickSettingPopup" : "SettingPopup/ClosePopup");
      const took = await waitChange(open);
      if (took !== null) times_.push(took);
      await sleep(300);
    }
  }
  return median(times_);
}

// One engine: the player's path, the save's survival, offline, the clipboard, every size. Each
// browser it starts goes into `started`, for the caller to kill should the run stop.
async function playEngine(name, server, started) {
  console.log(`\n== ${name}`);
  const figures = { engine: name };
  const profile = newProfile(name);
  let browser = await launch(name, { profile });
  started.push(browser);
  if (browser.note) note(`${name}: ${browser.note}`);
  const url = `${server.base}/icefish.html`;
  server.reset();
  let page = await browser.open(url);
  figures.first = await firstFrame(page);
  if (!check(figures.first !== null, `${name}: the game draws its first frame`)) {
    console.log(await page.errorsSeen());
    await browser.close();
    return figures;
  }
  const errors = [];
  const keepErrors = async () => errors.push(...(await page.errorsSeen()));
  figures.timing = await page.evaluate(() => {
    let mode = null;
    try { mode = Module.Browser ? Module.Browser.mainLoop.timingMode : null; } catch {}
    return mode;
  });
  // Every pixel of the canvas is drawn: at the device's pixel ratio with WebGL, at one pixel a
  // CSS pixel where the engine has no WebGL and SDL draws in software.
  const drawing = await page.evaluate(() => {
    const log = new TextDecoder().decode(Module.FS.readFile("/tmp/icefish.log"));
    return (/drawing \d+ x \d+ pixels with (\S+),/.exec(log) || [])[1] || "?";
  });
  figures.renderer = drawing;
  // (Below the window's smallest size, the game's 320 x 676, the canvas keeps that many pixels
  // and the page scales them down: the picture still fills it.)
  const canvasFits = () => page.evaluate((software) => {
    const box = Module.canvas.getBoundingClientRect();
    const ratio = software ? 1 : window.devicePixelRatio;
    const exact = Math.abs(Module.canvas.width - Math.round(box.width * ratio)) <= 1 &&
                  Math.abs(Module.canvas.height - Math.round(box.height * ratio)) <= 1;
    const scaledDown = Module.canvas.width >= box.width * ratio && Module.canvas.height >= box.height * ratio &&
                       Math.abs(Module.canvas.width / Module.canvas.height - box.width / box.height) < 0.01;
    return exact || scaledDown;
  }, drawing == "software");
  check(await canvasFits(), `${name}: the canvas's pixels are the ones the game draws (${drawing} renderer)`);
  // The first visit: every file once, the worker's own included.
  const worker = await waitFor(() => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return !!(registration && registration.active && registration.active.state == "activated");
  }), 30000);
  check(worker, `${name}: the service worker is installed`);
  await sleep(500);
  figures.files = server.files();
  const twice = Object.entries(figures.files).filter(([, entry]) => entry.count > 1).map(([file]) => file);
  // WebKit under automation finds no copy of the page in its HTTP cache, so the worker fetches
  // the page itself (the one file that no test of its own can hand over) a second time.
  const allowed = name == "webkit" ? ["icefish.html"] : [];
  if (twice.some((file) => allowed.includes(file))) note(`${name}: the worker fetched icefish.html again (no copy in this engine's HTTP cache)`);
  check(twice.every((file) => allowed.includes(file)), `${name}: the first visit downloads each file once` +
        (twice.length ? ` (twice: ${twice.join(", ")})` : ""));
  figures.rate = await animationRate(page, 2000);
  figures.tap = await tapToChange(page, 3);

  // The tutorial, with the page taken away in each way right after some of its steps.
  let step = 0;
  const kills = [];
  for (const entry of tutorial) {
    if (entry.closes) {
      const shown = await waitFor(async () => {
        const at = await controlAt(page, entry.control);
        return !at.error && !at.coveredBy;
      }, 4000);
      if (shown) {
        await sleep(300);
        await tap(page, entry.control);
        check(await waitFor(async () => !!(await controlAt(page, entry.control)).error, 5000), `${name}: ${entry.control} closes at a touch`);
      }
      continue;
    }
    if (entry.before) await entry.before(page);
    let at;
    try {
      at = await tap(page, entry.control);
    } catch (error) {
      check(false, `${name}: ${error.message}`);
      break;
    }
    const way = interruptions[entry.step];
    const where = at.coveredBy ? ` (covered by ${at.coveredBy})` : "";
    if (!way) {
      if (!check(await waitFor(async () => reached(await saved(page), entry)), `${name}: tutorial step ${entry.step} after a touch on ${entry.control}${where}`)) {
        note(`the save is at step ${(await saved(page))?.tutorial}; the control: ${JSON.stringify(await controlAt(page, entry.control))}`);
        if (shots) await page.screenshot(path.join(shots, `${name}-failed-step-${entry.step}.png`));
        break;
      }
      step = entry.step;
      continue;
    }
    // Gone right away, or (a kill) after a while: the reopened game must have the step.
    let delay = 0;
    if (way == "kill-late") delay = 1000 + Math.random() * 1500;
    if (way == "kill-early") delay = 100 + Math.random() * 800;
    if (delay) await sleep(delay);
    await keepErrors();
    if (way == "reload") {
      await page.reload();
    } else if (way == "navigation") {
      await page.goto(`${server.base}/blank.html`);
      await page.goto(url);
    } else if ((way == "close" || way.startsWith("kill")) && name == "webkit") {
      // MiniBrowser under automation keeps its storage in memory only: a closed or killed
      // browser leaves no profile to open again. A reload stands in (webkit-kills.mjs kills a
      // MiniBrowser that keeps its profile on disk).
      await page.reload();
    } else {
      if (way == "close") await browser.close();
      else browser.kill();
      await sleep(300);
      browser = await launch(name, { profile });
      started.push(browser);
      page = await browser.open(url);
    }
    const again = await firstFrame(page);
    await sleep(200);
    const record = again !== null ? await saved(page) : null;
    const kept = reached(record, entry);
    const noProfile = name == "webkit" && (way == "close" || way.startsWith("kill"));
    const what = noProfile ? `a reload (no profile to ${way == "close" ? "close" : "kill"}) ${(delay / 1000).toFixed(2)} s after`
      : way.startsWith("kill") ? `a kill ${(delay / 1000).toFixed(2)} s after` : `a ${way} at once after`;
    if (way == "kill-early") {
      if (name != "webkit") kills.push({ delay, kept });
      note(`${name}: tutorial step ${entry.step} ${kept ? "kept" : "lost"} by ${what} its touch (under a second: not required)`);
      if (!kept && !(await waitFor(async () => reached(await saved(page), entry), 100))) {
        // Lost: the player touches again.
        await page.evaluate(() => 0);
        const redo = await tap(page, entry.control).catch(() => null);
        if (!redo || !check(await waitFor(async () => reached(await saved(page), entry)), `${name}: tutorial step ${entry.step} touched again`)) break;
      }
    } else {
      if (way.startsWith("kill") && name != "webkit") kills.push({ delay, kept });
      if (!check(kept, `${name}: tutorial step ${entry.step} (${entry.control}${where}) survives ${what} its touch`)) {
        note(`the reopened save is at step ${record?.tutorial} (end ${record?.toturialEnd})`);
        break;
      }
    }
    step = entry.step;
  }
  figures.tutorialEnd = step == tutorial.findLast((entry) => entry.last).step;
  check(figures.tutorialEnd, `${name}: the tutorial is played to its end by touches (${browser.touch == "touch" ? "touch events" : "touch actions that the engine delivers as mouse events"})`);
  figures.kills = kills;

  // Two seconds of frames of the game as it plays, and the memory.
  await sleep(2500);
  const frames = await page.evaluate(() => Module.frameTimes.slice(-60));
  figures.frame = median(frames);
  figures.frameP95 = percentile(frames, 0.95);
  figures.memory = await page.evaluate(() => Module.HEAP8.buffer.byteLength);

  // Offline: the worker's copy starts the game, with its save.
  await keepErrors();
  const before = await saved(page);
  server.goOffline(true);
  await page.reload();
  const offline = await firstFrame(page, 30000);
  check(offline !== null, `${name}: the game starts offline from the worker's cache (${offline === null ? "no frame" : offline.toFixed(0) + " ms"})`);
  const after = offline !== null ? await saved(page) : null;
  check(after && before && after.tutorial == before.tutorial && after.toturialEnd == before.toturialEnd, `${name}: the offline start has the save`);
  check(await page.evaluate(() => fetch("notices.txt").then((r) => r.ok && r.text()).then((t) => !!t && t.includes("Licen"), () => false)),
        `${name}: the licences page opens offline`);
  server.goOffline(false);
  await updateChecks(name, server, page);

  // The clipboard, allowed: the copy is taken, and it pastes back.
  await clipboardChecks(name, browser, page);
  await accessibilityChecks(name, page);

  // Every size; the sideways phone asks to be turned where the engine is a phone's.
  for (const size of sizes) {
    await page.setSize(size.width, size.height);
    // The game follows the new size at its next frame; then one more is drawn.
    await waitFor(async () => {
      const [width, height, turn] = await page.evaluate(() => [innerWidth, innerHeight,
        getComputedStyle(document.getElementById("turn")).display != "none"]);
      return Math.abs(width - size.width) <= 1 && Math.abs(height - size.height) <= 1 && (turn || await canvasFits());
    }, 10000);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    if (shots) await page.screenshot(path.join(shots, `${name}-${size.name}.png`));
    const look = await page.evaluate(() => ({
      turn: getComputedStyle(document.getElementById("turn")).display != "none",
      coarse: matchMedia("(pointer: coarse)").matches,
      canvas: Module.canvas.getBoundingClientRect().toJSON(),
      pixels: [Module.canvas.width, Module.canvas.height, devicePixelRatio],
      width: innerWidth, height: document.getElementById("column").getBoundingClientRect().height,
      viewport: [innerWidth, innerHeight],
    }));
    check(Math.abs(look.viewport[0] - size.width) <= 1 && Math.abs(look.viewport[1] - size.height) <= 1,
          `${name}: the page is ${size.width} x ${size.height} (${look.viewport.join(" x ")})`);
    if (size.width > size.height && look.coarse && size.height < 600) {
      check(look.turn, `${name}: a phone held sideways (${size.width} x ${size.height}) asks to be turned`);
    } else {
      check(!look.turn && look.canvas.width > 0 && look.canvas.height >= look.height - 2 && await canvasFits(),
            `${name}: ${size.name} shows the game on the whole canvas (${look.canvas.width.toFixed(1)} x ${look.canvas.height.toFixed(1)}, ` +
            `${look.pixels[0]} x ${look.pixels[1]} pixels at ${look.pixels[2]})`);
    }
  }
  await page.setSize(390, 844);
  await sleep(300);
  await keepErrors();
  const unique = [...new Set(errors)];
  check(unique.length == 0, `${name}: no console errors${unique.length ? ": " + unique.join(" | ") : ""}`);
  if (name == "chromium") figures.idle = await idleMainThread(server, page);
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
  return figures;
}

// The build as its next version would be served: the same files, but the page and its worker
// carry another version (with their compressed copies).
const nextVersions = [];  // their folders, removed at the end
function nextVersion(dist) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "icefish-next-"));
  nextVersions.push(folder);
  const version = /const VERSION = "([^"]+)"/.exec(fs.readFileSync(path.join(dist, "icefish.html"), "utf8"))[1];
  const next = [...version].reverse().join("");
  for (const file of fs.readdirSync(dist)) {
    const named = /^(icefish\.html|sw\.js)(\.br|\.gz)?$/.exec(file);
    if (!named) {
      fs.copyFileSync(path.join(dist, file), path.join(folder, file));
    } else if (!named[2]) {
      const text = fs.readFileSync(path.join(dist, file), "utf8").replaceAll(version, next);
      fs.writeFileSync(path.join(folder, file), text);
      fs.writeFileSync(path.join(folder, file + ".br"), zlib.brotliCompressSync(text));
      fs.writeFileSync(path.join(folder, file + ".gz"), zlib.gzipSync(text));
    }
  }
  return { folder, version: next };
}

// An update: the server has the next version. It installs beside the one playing, the page says
// that it is ready, and the next start is the new version's, with the save. The server keeps the
// new version for the engine's further checks.
async function updateChecks(name, server, page) {
  const before = await saved(page);
  const next = nextVersion(server.dist);
  server.dist = next.folder;
  await page.reload();  // the browser looks for a new worker when the page is opened
  const said = await firstFrame(page, 30000) !== null &&
    await waitFor(() => page.evaluate(() => !document.getElementById("update").hidden), 30000);
  check(said, `${name}: the page says that an update is ready`);
  // The word lies over the game, where a touch still reaches the game.
  const beneath = await page.evaluate(() => {
    const box = document.getElementById("update").getBoundingClientRect();
    return document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2)?.id;
  });
  check(said && beneath == "canvas", `${name}: a touch on the word of an update reaches the game (${beneath})`);
  check(said && await waitFor(() => page.evaluate(() => document.getElementById("update").hidden), 15000),
        `${name}: the word of an update goes after some seconds, off the game's controls`);
  await page.goto(`${server.base}/blank.html`);
  await page.goto(`${server.base}/icefish.html`);
  // The game starts in any case: a browser that holds the new worker back (while the old one still
  // has work, as Chromium now and then does here) gets the version it has, a few seconds late.
  const started = await firstFrame(page, 30000) !== null;
  const taken = started && await waitFor(() => page.evaluate((version) => VERSION == version, next.version), 5000);
  const heldBack = started && !taken && await page.evaluate(() => window.updateHeldBack === true);
  if (heldBack) note(`${name}: the browser held the update's worker back; the game started as it was`);
  const after = started ? await saved(page) : null;
  const unsaid = taken && await page.evaluate(() => document.getElementById("update").hidden);
  check((unsaid || heldBack) && after && before && after.tutorial == before.tutorial,
        `${name}: the next start is the update's, with the save (${taken ? "taken" : heldBack ? "held back by the browser" : await page.evaluate(() => VERSION).catch(() => "?")})`);
}

// Copy save and Paste save: with the clipboard allowed, and refused (the page then shows the
// text in a prompt, and takes the pasted text from one).
async function clipboardChecks(name, browser, page) {
  await browser.grantClipboard();
  const open = async () => {
    if ((await controlAt(page, "CopySave")).error) await tap(page, "ClickSettingPopup");
    await waitFor(async () => !(await controlAt(page, "CopySave")).error, 5000);
  };
  await open();
  let copied = null;
  page.onDialog = (message, value) => { if (/Copy/.test(message)) copied = value; return undefined; };
  await tap(page, "CopySave");
  let said = "";
  await waitFor(async () => (said = await textOf(page, "SaveText")) != "", 5000);
  const allowed = said == "Save copied.";
  note(`${name}: Copy save with the clipboard allowed says "${said}"`);
  if (allowed) {
    copied = await page.evaluate(() => navigator.clipboard.readText()).catch(() => null) || copied;
  }
  check(allowed || name == "webkit", `${name}: Copy save says "Save copied." when the clipboard takes it`);
  // A valid paste shows what would replace what, and loads once the player confirms.
  const pasteAndConfirm = async () => {
    await tap(page, "PasteSave");
    if (!(await waitFor(async () => !(await controlAt(page, "ConfirmPaste")).error, 5000))) {
      note(`${name}: no confirmation; the settings say "${await textOf(page, "SaveText")}"`);
      return false;
    }
    await tap(page, "ConfirmPaste");
    return waitFor(async () => (await textOf(page, "SaveText")) == "Save loaded.", 5000);
  };
  if (allowed) check(await pasteAndConfirm(), `${name}: Paste save loads the copy from the clipboard once confirmed`);

  // Refused: both ways go through a prompt.
  await page.evaluate(() => {
    const refuse = () => Promise.reject(new DOMException("refused by the test", "NotAllowedError"));
    navigator.clipboard.writeText = refuse;
    navigator.clipboard.readText = refuse;
  });
  const prompts = page.dialogs.length;
  await tap(page, "CopySave");
  // WebKit's clipboard refused the first copy too, so the settings may say so already: this
  // copy's answer comes once its prompt has been answered. (Read before, the next touch went out
  // while the prompt opened, and WebKit lost it.)
  check(await waitFor(async () => (await textOf(page, "SaveText")) == "The clipboard refused the save." &&
                                   page.dialogs.length > prompts, 5000),
        `${name}: with the clipboard refused, Copy save shows the text in a prompt and does not say it was copied`);
  const text = copied || (name == "webkit" ? await page.evaluate(() => Module.lastCopy || null) : null);
  page.onDialog = (message) => (/Paste/.test(message) ? "  " + text + "\n" : undefined);
  check(text && await pasteAndConfirm(), `${name}: with the clipboard refused, Paste save takes the copy from a prompt`);
  page.onDialog = (message) => (/Paste/.test(message) ? text.slice(0, 40) + "x" + text.slice(41) : undefined);
  await tap(page, "PasteSave");
  check(await waitFor(async () => (await textOf(page, "SaveText")) == "That save is damaged: copy it again.", 5000),
        `${name}: a pasted copy with one character changed is refused`);
  page.onDialog = (message) => (/Paste/.test(message) ? "A".repeat(2_000_000) : undefined);
  await tap(page, "PasteSave");
  // WebKit's prompt cuts what is typed into it well short of that: still refused, as no save.
  const refusal = name == "webkit" ? /^That is (far too long to be a save|not a save)\.$/ : /^That is far too long to be a save\.$/;
  const long = await waitFor(async () => refusal.test(await textOf(page, "SaveText")), 5000);
  check(long && (await page.evaluate(() => !!Module.ccall)),
        `${name}: a paste of two million characters is refused and the game plays on (it said "${await textOf(page, "SaveText")}")`);
  check(page.dialogs.length - prompts >= 3, `${name}: the refused clipboard went through prompts (${page.dialogs.length - prompts})`);
  page.onDialog = undefined;
  if (page.answeredMeanwhile?.length) {
    note(`${name}: a dialog opened while a command was on its way and was answered meanwhile (${page.answeredMeanwhile.join(", ")})`);
  }
  await tap(page, "SettingPopup/ClosePopup").catch(() => {});
}

// For players the screen does not reach: the canvas has a role and a name (in Chromium, as its
// accessibility tree has it), a refusal and a reward are read out through the live region, and
// the keyboard reaches the bottom menu, opens it and closes it again, and closes a popup.
async function accessibilityChecks(name, page) {
  const canvas = await page.evaluate(() => {
    const element = document.getElementById("canvas");
    return { role: element.getAttribute("role"), label: element.getAttribute("aria-label") };
  });
  check(canvas.role == "img" && !!canvas.label, `${name}: the canvas has a role and a name (${canvas.role}, "${canvas.label}")`);
  if (page.cdp) {
    const cdp = await page.cdp();
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    const named = nodes.filter((node) => !node.ignored && node.name?.value == canvas.label).map((node) => node.role?.value);
    check(named.includes("image") || named.includes("img"), `${name}: the accessibility tree has the canvas as an image named "${canvas.label}" (${named.join(", ") || "none"})`);
    await cdp.detach();
  }

  // Everything the live region says from here on.
  await page.evaluate(() => {
    window.heard = [];
    const region = document.getElementById("said");
    new MutationObserver(() => { if (region.textContent) window.heard.push(region.textContent); })
      .observe(region, { childList: true, characterData: true, subtree: true });
  });
  const heard = () => page.evaluate(() => window.heard);
  // A refusal: the next fishing hole costs more gold than the game has made by now (should it
  // have made enough, the hole opens, and the one after costs more). The hole touched is always
  // the next one the game would open; a touch that changed nothing (no line, no hole opened) is
  // made again, and said. On a loaded machine Firefox once heard nothing here, when the test
  // touched holes 2, 3 and 4 once each.
  const shortage = "There is a shortage of goods.";
  let changed = true;
  for (let touches = 0; touches < 5 && !(await heard()).includes(shortage); ++touches) {
    const before = await saved(page);
    const open = before?.holeOpenCnt ?? 1;
    const control = `OpenHole${before?.holeSts?.indexOf(1) ?? -1}`;  // the hole the game offers
    if (!(await waitFor(async () => { const at = await controlAt(page, control); return !at.error && !at.coveredBy; }, 4000))) {
      note(`${name}: ${control} is not there to touch: ${JSON.stringify(await controlAt(page, control))}`);
      break;
    }
    if (!changed) note(`${name}: touching ${control} again: the touch before changed nothing`);
    const lines = (await heard()).length;
    await tap(page, control);
    changed = await waitFor(async () => (await heard()).length > lines || ((await saved(page))?.holeOpenCnt ?? 1) > open, 1500);
  }
  check(await waitFor(async () => (await heard()).includes(shortage), 3000),
        `${name}: a refusal is read out in the live region (heard: ${JSON.stringify(await heard())}; ` +
        `holes ${JSON.stringify((await saved(page))?.holeSts)}, gold ${(await saved(page))?.gold})`);
  // A reward: the lucky wheel's free spin says what it won when it stops.
  await tap(page, "ClickRouletteAdsPopup").catch(() => {});
  const spin = "RouletteAdsPopup/ClickGetRoulette";
  if (await waitFor(async () => !(await controlAt(page, spin)).error, 5000)) {
    await sleep(400);
    await tap(page, spin);
  }
  const won = await waitFor(async () => (await heard()).some((line) => /^You won .+!$/.test(line)), 20000);
  check(won, `${name}: a reward is read out in the live region (heard: ${JSON.stringify(await heard())})`);
  await sleep(500);
  await page.press("Escape");
  check(await waitFor(async () => !!(await controlAt(page, spin)).error, 3000), `${name}: Escape closes the lucky wheel's popup`);

  // The keyboard: Tab comes to the bottom menu's buttons, Enter opens one, Escape closes it.
  let focused = null;
  for (let presses = 0; presses < 8 && focused != "ClickStoreMenu"; ++presses) {
    await page.press("Tab");
    focused = await page.evaluate(() => document.activeElement?.dataset?.control || document.activeElement?.id || null);
  }
  check(focused == "ClickStoreMenu", `${name}: Tab reaches the bottom menu (the focus is on ${focused})`);
  const box = "ClickBox1";  // in the storage panel
  await page.press("Enter");
  const opened = await waitFor(async () => { const at = await controlAt(page, box); return !at.error && !at.coveredBy; }, 3000);
  check(opened, `${name}: Enter on the focused Storage button opens the storage panel`);
  await page.press("Escape");
  check(opened && await waitFor(async () => { const at = await controlAt(page, box); return !!at.error || !!at.coveredBy; }, 3000),
        `${name}: Escape closes the storage panel`);
}

// The slow phone (Chromium): the CPU 6 times slower, the network at 1.6 Mbit/s with 150 ms a
// request through the test's server, for the page and its worker alike. A first visit from an
// empty cache (three, each from an empty profile), then starts from the worker's cache, then
// idle and touched.
async function slowPhone(dist) {
  console.log("\n== chromium, slow phone (6 x CPU, 1.6 Mbit/s, 150 ms a request)");
  const server = await new Server(dist, { compressed: true, bitsPerSecond: 1.6e6, latencyMs: 150 }).start();
  const profile = newProfile("slow");
  const figures = {};
  const marksSaid = (page) => page.evaluate(() => ({ ...window.loadMarks, ...Module.startMarks, frame: window.firstFrameAt }))
    .then((marks) => Object.entries(marks).sort((a, b) => a[1] - b[1]).map(([k, v]) => `${k} ${v.toFixed(0)}`).join(", "));
  try {
    // The first visit is a median too: two more, each in a browser of its own from an empty
    // profile, before the one the rest is measured in.
    const firsts = [];
    const restEarly = [];
    for (let visit = 1; visit <= 2; ++visit) {
      const alone = newProfile(`slow-${visit}`);
      const other = await launch("chromium", { profile: alone });
      try {
        const page = await other.open();
        await (await page.cdp()).send("Emulation.setCPUThrottlingRate", { rate: 6 });
        await page.goto(`${server.base}/icefish.html`);
        firsts.push(await firstFrame(page, 90000));
        restEarly.push(await restCalledEarly(page));
        note(`first visit ${visit} of 3, ms after navigation: ${await marksSaid(page)}`);
      } finally {
        await other.close();
        fs.rmSync(alone, { recursive: true, force: true });
      }
    }
    server.reset();
    const browser = await launch("chromium", { profile });
    const page = await browser.open();
    const cdp = await page.cdp();
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 6 });
    // A phone's storage is slow too: the code that the page puts into its offline cache (both
    // parts) lands there 8 s late (its other files, and the worker's own puts, as ever). The
    // worker must still find the page's copy there rather than download it again.
    await browser.context.addInitScript(() => {
      const put = Cache.prototype.put;
      Cache.prototype.put = function (request, ...rest) {
        const late = /icefish(\.deferred)?\.wasm$/.test(String(request.url || request));
        return new Promise((resolve) => setTimeout(resolve, late ? 8000 : 0)).then(() => put.call(this, request, ...rest));
      };
    });
    await page.goto(`${server.base}/icefish.html`);
    firsts.push(await firstFrame(page, 90000));
    restEarly.push(await restCalledEarly(page));
    check(firsts.every((first) => first !== null), "slow phone: the game starts from an empty cache, three times");
    check(restEarly.every((early) => !early), "slow phone: the start and its first moments run only the first part of the code" +
          (restEarly.some((early) => early) ? " (it called into the rest: scripts/web-first-functions lists the start's functions anew)" : ""));
    figures.first = median(firsts.filter((first) => first !== null));
    note(`first visit 3 of 3, ms after navigation: ${await marksSaid(page)}`);
    await waitFor(() => page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !!(registration && registration.active && registration.active.state == "activated");
    }), 60000);
    await sleep(1000);
    figures.files = server.files();
    const twice = Object.entries(figures.files).filter(([, entry]) => entry.count > 1).map(([file]) => file);
    check(twice.length == 0, "slow phone: the first visit downloads each file once, the worker's included" +
                             (twice.length ? ` (twice: ${twice.join(", ")})` : ""));
    // From the worker's cache: opened afresh, as a player opens the game (from another page), and
    // reloaded, where the time after the navigation also holds the game's own page going away.
    const cached = [];
    const reloaded = [];
    const cachedEarly = [];
    for (let run = 0; run < 6; ++run) {
      const fresh = run % 2 == 0;
      if (fresh) {
        await page.goto(`${server.base}/blank.html`);
        await page.goto(`${server.base}/icefish.html`);
      } else {
        await page.reload();
      }
      (fresh ? cached : reloaded).push(await firstFrame(page, 60000));
      if (fresh) cachedEarly.push(await restCalledEarly(page));
      note(`from the worker's cache, ${fresh ? "opened" : "reloaded"}, ms after navigation: ${await marksSaid(page)}`);
    }
    check(cachedEarly.every((early) => !early), "slow phone: a returning player's start from the worker's cache runs only the first part of the code" +
          (cachedEarly.some((early) => early) ? " (it called into the rest: scripts/web-first-functions lists the start's functions anew)" : ""));
    figures.cached = median(cached.filter((value) => value !== null));
    figures.reloaded = median(reloaded.filter((value) => value !== null));
    await sleep(3000);  // the sounds are made between the first frames
    figures.rate = await animationRate(page, 3000);
    const frames = await page.evaluate(() => Module.frameTimes.slice(-90));
    figures.frame = median(frames);
    figures.frameP95 = percentile(frames, 0.95);
    figures.tap = await tapToChange(page, 4);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    await browser.close();
  } finally {
    await server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  goal(figures.rate >= 28, `slow phone: at least 28 animation frames a second while idle (${figures.rate?.toFixed(1)})`);
  goal(figures.tap <= 100, `slow phone: a touch shows its change within 100 ms (${figures.tap?.toFixed(0)} ms)`);
  goal(figures.first <= 6000, `slow phone: the first frame from an empty cache within 6 s (median of 3: ${(figures.first / 1000).toFixed(2)} s)`);
  goal(figures.cached <= 2000, `slow phone: the first frame from the worker's cache within 2 s (${(figures.cached / 1000).toFixed(2)} s)`);
  return figures;
}

// A still game against a blank page, side by side in Chromium, by the browser's own count of the
// main thread's task time: the page played past its tutorial, left alone until its employees'
// piles are full, when nothing on the screen moves but the weather's clock. A fish takes up to
// 16 s at the first level, so the piles are full once none has grown for 30 s. The frames the
// page drew are counted by its WebGL clears: a frame like the last submits nothing. Beside them,
// a blank page that runs an empty animation loop: what any page with a game loop pays. Each page
// has a browser of its own, as the count is of its renderer process's main thread.
async function idleMainThread(server, game) {
  const profiles = [newProfile("idle-blank"), newProfile("idle-loop")];
  const browsers = await Promise.all(profiles.map((profile) => launch("chromium", { profile })));
  try {
    const blank = await browsers[0].open(`${server.base}/blank.html`);
    const loop = await browsers[1].open(`${server.base}/blank.html`);
    await loop.evaluate(() => {
      const step = () => requestAnimationFrame(step);
      requestAnimationFrame(step);
    });
    let piles = null;
    let since = Date.now();
    await waitFor(async () => {
      const now = JSON.stringify((await saved(game))?.holeFishCnt);
      if (now != piles) since = Date.now();
      piles = now;
      return /[1-9]/.test(now) && Date.now() - since >= 30000;
    }, 240000, 1000);
    await game.evaluate(() => {
      const gl = Module.canvas.getContext("webgl2") || Module.canvas.getContext("webgl");
      window.idleClears = gl ? 0 : null;  // SDL draws in software without WebGL
      if (!gl) return;
      const clear = gl.clear.bind(gl);
      gl.clear = (mask) => { window.idleClears += 1; clear(mask); };
    });
    const meters = [];
    for (const page of [game, blank, loop]) {
      const cdp = await page.cdp();
      await cdp.send("Performance.enable");
      meters.push(async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name == "TaskDuration").value);
    }
    const before = await Promise.all(meters.map((meter) => meter()));
    const start = Date.now();
    await sleep(5000);
    const after = await Promise.all(meters.map((meter) => meter()));
    const seconds = (Date.now() - start) / 1000;
    const clears = await game.evaluate(() => window.idleClears);
    const [busy, blankBusy, loopBusy] = after.map((value, i) => (value - before[i]) / seconds);
    return { game: busy, blank: blankBusy, loop: loopBusy, drawn: clears === null ? null : clears / seconds };
  } finally {
    for (const browser of browsers) await browser.close();
    for (const profile of profiles) fs.rmSync(profile, { recursive: true, force: true });
  }
}

// WebKit's kills, of a MiniBrowser that keeps its profile on disk, played without the driver.
async function webkitKillsInto(figures, server) {
  console.log("\n== webkit, kills with a profile on disk (X input, no driver)");
  try {
    const { kills, traps, stalls } = await webkitKills(server, { check, note });
    figures.kills = kills;
    engineFaults.push(...traps, ...stalls.map((stall) => `a reopened MiniBrowser loaded nothing (${stall})`));
  } catch (error) {
    check(false, `webkit: the kills stopped: ${String(error?.message || error).slice(0, 300)}`);
  }
}

// Whether the game called into the second part of its code before the page linked it in (after
// the first frame), some seconds after the first frame: on a first visit the page then fetched
// that part at once.
async function restCalledEarly(page) {
  await sleep(3000);
  return page.evaluate(() => window.restCalledAt !== undefined);
}

// A call into the second part of the code before it came (a slow link, a quick player): the call
// waits while the page fetches that part at once, and the game goes on.
// WebKitGTK's web process, which now and then crashes in a start (as in the engine's own run), gets
// one more start from a new profile, and that one decides.
async function lateRest(name, server, again = false) {
  const profile = newProfile(`${name}-late`);
  const browser = await launch(name, { profile });
  try {
    server.delayNext("icefish.deferred.wasm", 30000);
    const page = await browser.open(`${server.base}/icefish.html`);
    const first = await firstFrame(page);
    if (first === null && name == "webkit" && !again && browser.driver?.gone) {
      engineFaults.push("the web process went away in a start with the second part of the code held back");
      note(`${name}: the browser went away in the start with the second part held back; started again`);
      return "again";
    }
    if (!check(first !== null, `${name}: the game starts while the second part of its code is held back`)) return;
    const waiting = await page.evaluate(() => window.restFetchedAtOnce === undefined);
    // No start looks for a control on the screen: that is code of the second part.
    const at = await controlAt(page, tutorial[0].control);
    const fetched = await page.evaluate(() => window.restFetchedAtOnce !== undefined);
    await tap(page, tutorial[0].control);
    const played = await waitFor(async () => reached(await saved(page), tutorial[0]), 10000);
    check(waiting && fetched && at.x > 0 && played, `${name}: a call into the second part of the code before it came ` +
          `fetches it at once, and the game goes on (${waiting ? "" : "fetched before the call; "}${JSON.stringify(at)})`);
    const errors = await page.errorsSeen();
    check(errors.length == 0, `${name}: no console errors with the second part held back${errors.length ? ": " + errors.join(" | ") : ""}`);
  } catch (error) {
    check(false, `${name}: with the second part of the code held back: ${String(error?.message || error).split("\n")[0]}`);
  } finally {
    await browser.close().catch(() => browser.kill());
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The floor: a blank page's first animation frame in the same engine.
async function blankFirstFrame(name, server) {
  const profile = newProfile(`${name}-blank`);
  const browser = await launch(name, { profile });
  const page = await browser.open(`${server.base}/blank.html`);
  const values = [];
  for (let run = 0; run < 3; ++run) {
    if (run) await page.reload();
    values.push(await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now())))));
  }
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
  return median(values);
}

function report(all, slow) {
  const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
  const ms = (value) => (value === null || value === undefined || Number.isNaN(value) ? "-" : `${value.toFixed(value < 10 ? 2 : 0)} ms`);
  console.log("\nmeasure (medians)                 " + all.map((f) => f.engine.padEnd(22)).join(""));
  const row = (label, cell) => console.log(label.padEnd(34) + all.map((f) => String(cell(f)).padEnd(22)).join(""));
  row("download, first visit (wire)", (f) => f.files ? `${mb(Object.values(f.files).reduce((s, e) => s + e.bytes, 0))} ${Object.keys(f.files).length} files` : "-");
  row("first frame after navigation", (f) => `${ms(f.first)} (${(f.first / f.floor).toFixed(1)} x ${ms(f.floor)})`);
  row("frame (tick and draw), median", (f) => ms(f.frame));
  row("frame, p95", (f) => ms(f.frameP95));
  row("animation frames a second, idle", (f) => (f.rate ? f.rate.toFixed(1) : "-"));
  row("touch to change on screen", (f) => ms(f.tap));
  row("wasm memory", (f) => (f.memory ? `${(f.memory / 1048576).toFixed(0)} MiB` : "-"));
  row("kills kept (>= 1 s / < 1 s)", (f) => f.kills ? `${f.kills.filter((k) => k.delay >= 1000 && k.kept).length}/${f.kills.filter((k) => k.delay >= 1000).length}, ${f.kills.filter((k) => k.delay < 1000 && k.kept).length}/${f.kills.filter((k) => k.delay < 1000).length}` : "-");
  for (const f of all) {
    if (!f.files) continue;
    console.log(`  ${f.engine} files: ` + Object.entries(f.files).map(([file, e]) => `${file} ${(e.bytes / 1000).toFixed(0)} kB${e.count > 1 ? ` x${e.count}` : ""}`).join(", "));
  }
  if (slow) {
    const unslowed = all.find((f) => f.engine == "chromium") || {};
    console.log("\nchromium                          unslowed (loopback)    slow phone (6 x CPU, 1.6 Mbit/s, 150 ms)   goal at 6 x");
    const line = (label, a, b, goal) => console.log(label.padEnd(34) + String(a).padEnd(23) + String(b).padEnd(43) + goal);
    line("first frame, empty cache", ms(unslowed.first), ms(slow.first), "<= 6000 ms");
    line("first frame, worker's cache", "-", ms(slow.cached), "<= 2000 ms");
    line("  the same, by a reload", "-", ms(slow.reloaded), "");
    line("animation frames a second, idle", unslowed.rate?.toFixed(1), slow.rate?.toFixed(1), ">= 28");
    line("frame median (p95)", `${ms(unslowed.frame)} (${ms(unslowed.frameP95)})`, `${ms(slow.frame)} (${ms(slow.frameP95)})`, "");
    line("touch to change on screen", ms(unslowed.tap), ms(slow.tap), "<= 100 ms");
    const wire = Object.values(slow.files || {}).reduce((s, e) => s + e.bytes, 0);
    line("download, first visit (wire)", "", `${mb(wire)}, ${Object.keys(slow.files || {}).length} files`, "each file once");
  }
}

async function main() {
  for (const file of ["icefish.html", "icefish.js", "icefish.wasm", "icefish.deferred.wasm", "icefish.data", "sw.js"]) {
    check(fs.existsSync(path.join(dist, file)), `${file} was built`);
  }
  const server = await new Server(dist, { compressed: true }).start();
  const all = [];
  let slow = null;
  try {
    for (const name of engines) {
      // An engine's first run decides, but for a fault of WebKitGTK 2.50 that the page cannot
      // mend, most often on a loaded machine: its browser now and then goes away in the middle of
      // a run (the driver then knows the session no more), or stops answering after a start in
      // which its WebAssembly trapped (the driver, given up on, goes too). Such a run is played
      // once more from a new profile, and that run decides; the first run's failures are said
      // again at the end.
      let figures = null;
      for (let round = 1; round <= 2; ++round) {
        server.dist = dist;  // the first visit's version (an update check left the next one)
        const before = failures.length;
        const started = [];
        try {
          figures = await playEngine(name, server, started);
        } catch (error) {
          figures = null;
          check(false, `${name}: the run stopped: ${String(error?.message || error).slice(0, 600)}`);
          for (const browser of started) browser.kill();
        }
        const browserWent = started.some((browser) => browser.driver?.gone);
        if (failures.length == before || round == 2 || !browserWent) break;
        const failed = failures.splice(before);
        played.push(failed.join("; "));  // each failure names its engine
        note(`${name}: the browser went away during the run and ${failed.length} check(s) failed; the engine is played once more, and that run decides`);
      }
      server.dist = dist;
      if (!figures) continue;
      if (name == "webkit") await webkitKillsInto(figures, server);
      figures.floor = await blankFirstFrame(name, server);
      if (await lateRest(name, server) == "again") await lateRest(name, server, true);
      all.push(figures);
    }
    if (slowOnly || engines.includes("chromium")) slow = await slowPhone(dist);
  } finally {
    await server.close();
    stopDisplay();
    for (const folder of nextVersions) fs.rmSync(folder, { recursive: true, force: true });
  }
  report(all, slow);
  for (const { engine, idle } of all.filter((f) => f.idle)) {
    console.log(`\n${engine}, main thread busy a second while the game is left alone: ${(idle.game * 1000).toFixed(1)} ms, ` +
                `${(idle.game / idle.blank).toFixed(1)} x a blank page's ${(idle.blank * 1000).toFixed(2)} ms, ` +
                `${(idle.game / idle.loop).toFixed(1)} x an empty animation loop's ${(idle.loop * 1000).toFixed(1)} ms; ` +
                `frames drawn a second: ${idle.drawn?.toFixed(1) ?? "not counted without WebGL"}`);
  }
  console.log("");
  if (engineFaults.length) console.log(`${engineFaults.length} start(s) in which WebKit trapped or loaded nothing, each started again: ${engineFaults.join("; ")}`);
  if (played.length) console.log(`${played.length} engine run(s) lost their browser and were played again: ${played.join(" | ")}`);
  if (missed.length) console.log(`${missed.length} goal(s) of the slow phone not met: ${missed.join("; ")}`);
  if (failures.length) {
    console.log(`${failures.length} check(s) failed`);
    process.exit(1);
  }
  console.log("every check passed");
}

main().catch((error) => {
  console.error(error);
  stopDisplay();
  process.exit(1);
});
