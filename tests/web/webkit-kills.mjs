// Kills of WebKit with a profile on disk. Under WebKitWebDriver, MiniBrowser runs with
// --automation, whose website data lives in memory only: a killed browser leaves nothing to open
// again. Here MiniBrowser runs as a player starts it, with its XDG folders in a profile folder of
// the test's own (it keeps IndexedDB and localStorage under data/webkitgtk-4.1/MiniBrowser), on
// the test's display. With no driver:
//   - the test acts by real X input (xdotool) into the window, at the positions the game
//     reports for its controls;
//   - it reads through a page of its own on the game's origin (served by the test's server),
//     which holds the shipped page in a frame and posts, ten times a second, where the game's
//     controls are, the save as the game holds it, and where the pointer last was. After a kill
//     and a reopen, that save is the one the game's own loader made of IndexedDB and
//     localStorage.
// Each kill is SIGKILL to the browser's process group (its UI, web and network processes; the
// test checks that none of the browser's processes is outside it and that all are gone), a
// while after a touch: a second or more (the touch must be in the reopened save) or less (said,
// and touched again when lost).
//   node webkit-kills.mjs DIST_FOLDER      runs this part alone (as scripts/web-test's WebKit
//                                          run does after the driver's part)
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { killGroup, miniBrowser, newProfile, sleep, stopDisplay, webkitEnvironment } from "./engines.mjs";
import { Server } from "./server.mjs";

// The touches, as the tutorial takes them from a new game, and the moment of the kill after each:
// at random within a second or more ("late", up to 3 s) or less ("early", from 0.1 s).
const touches = [
  { control: "GetFish0", step: 1, kill: "late" },
  { control: "ClickStoreMenu", step: 2, kill: "early" },
  { control: "ClickBox1", step: 3, kill: "late" },
  { control: "SellFish", step: 4, kill: "early" },
];
const killDelay = (kill) => (kill == "late" ? 1000 + Math.random() * 2000 : 100 + Math.random() * 900);

// The test's page: the game in a frame that fills it, and what it posts.
const hostPage = (controls) => `<!doctype html>
<meta charset="utf-8">
<link rel="icon" href="data:,">
<style>html, body { margin: 0; height: 100%; overflow: hidden; } iframe { display: block; border: 0; width: 100%; height: 100%; }</style>
<iframe src="icefish.html"></iframe>
<script>
  const frame = document.querySelector("iframe");
  const controls = ${JSON.stringify(controls)};
  let pointer = null;
  let hides = 0;
  frame.addEventListener("load", () => {
    frame.contentDocument.addEventListener("mousemove", (event) => {
      pointer = [event.clientX, event.clientY];
    }, { capture: true });
    frame.contentDocument.addEventListener("visibilitychange", () => { hides += frame.contentDocument.hidden ? 1 : 0; });
  });
  // How long the game's copies to IndexedDB take, and when each begins (watched every 10 ms).
  const copies = { took: [], began: [], running: false };
  setInterval(() => {
    const sync = frame.contentWindow && frame.contentWindow.Module && frame.contentWindow.Module.saveSync;
    if (!sync || sync.running == copies.running) return;
    copies.running = sync.running;
    if (sync.running) copies.began.push(performance.now());
    else if (copies.began.length) copies.took.push(performance.now() - copies.began[copies.began.length - 1]);
  }, 10);
  function look() {
    const game = frame.contentWindow;
    const Module = game && game.Module;
    const state = { pointer, ratio: devicePixelRatio, errors: ((game && game.pageErrors) || []).slice(0, 4),
                    seen: game && game.document.visibilityState, hides };
    if (!Module || game.firstFrameAt === undefined || !Module.saveSync || !Module.saveSync.loaded) return state;
    try {
      const record = JSON.parse(atob(new TextDecoder().decode(Module.FS.readFile("/save/playerData.json")).trim()));
      state.record = { tutorial: record.tutorial, toturialEnd: record.toturialEnd };
    } catch (error) {
      state.record = null;
    }
    state.copies = Module.saveSync.copies + (Module.saveSync.running ? 0.5 : 0);
    state.took = copies.took.slice(-20);
    state.gaps = copies.began.slice(-21).map((at, i, all) => at - all[i - 1]).slice(1);
    const box = Module.canvas.getBoundingClientRect();
    state.at = {};
    for (const name of controls) {
      const answer = JSON.parse(Module.ccall("icefish_control", "string", ["string"], [name]));
      state.at[name] = answer.error ? { error: answer.error }
        : { x: box.left + answer.x * box.width, y: box.top + answer.y * box.height, coveredBy: answer.coveredBy };
    }
    return state;
  }
  (async () => {
    for (;;) {
      let state;
      try {
        state = look();
      } catch (error) {
        state = { errors: [String(error)] };
      }
      await fetch("kill-state", { method: "POST", body: JSON.stringify(state) }).catch(() => {});
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  })();
</script>
`;

// The pids of the processes whose environment names this profile folder, with their process
// group and name.
function processesOf(profile) {
  const found = [];
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const environ = fs.readFileSync(`/proc/${entry}/environ`, "utf8").split("\0");
      if (!environ.includes(`HOME=${profile}`)) continue;
      const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      if (fields[0] == "Z") continue;  // gone, not yet reaped
      found.push({ pid: Number(entry), group: Number(fields[2]), name: stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")")) });
    } catch {}
  }
  return found;
}

const xdotool = (environment, ...args) =>
  execFileSync("xdotool", args.map(String), { env: environment, encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] }).trim();

// The largest window that the process shows.
async function mainWindow(environment, pid) {
  for (let tries = 0; tries < 50; ++tries) {
    try {
      const windows = xdotool(environment, "search", "--onlyvisible", "--pid", pid).split("\n").map((id) => {
        try {
          const size = /Geometry: (\d+)x(\d+)/.exec(xdotool(environment, "getwindowgeometry", id));
          return { id, area: size ? size[1] * size[2] : 0 };
        } catch {
          return { id, area: 0 };  // gone while it was looked at
        }
      });
      const largest = windows.sort((a, b) => b.area - a.area)[0];
      if (largest && largest.area > 100 * 100) return largest.id;
    } catch {}  // none yet
    await sleep(100);
  }
  throw new Error("MiniBrowser shows no window");
}

// Plays the touches with a kill after each; gives back { kills: [{ delay, kept, copied }], traps,
// stalls } (the last two: starts that failed in the engine, each made again). `check(ok, what)` and
// `note(what)` say each result as the page test does.
export async function webkitKills(server, { check, note }) {
  const profile = newProfile("webkit-kills");
  const environment = await webkitEnvironment(profile);
  const controls = touches.map((touch) => touch.control);
  let latest = null;
  server.route("/kill-host.html", (request, response) => {
    response.writeHead(200, { "content-type": "text/html; charset=utf-8", "cache-control": "no-store" });
    response.end(hostPage(controls));
  });
  server.route("/kill-state", (request, response) => {
    let body = "";
    request.on("data", (chunk) => { body += chunk; });
    request.on("end", () => {
      try {
        latest = { ...JSON.parse(body), when: Date.now() };
      } catch {}
      response.writeHead(204);
      response.end();
    });
  });
  const stateSince = async (since, test, milliseconds) => {
    const end = Date.now() + milliseconds;
    while (Date.now() < end) {
      if (latest && latest.when > since && test(latest)) return latest;
      await sleep(50);
    }
    return null;
  };

  let browser = null;
  let window_ = null;
  let offset = null;  // from the page's CSS pixels to the window's
  const traps = [];
  const stalls = [];
  // Starts MiniBrowser on the test's page and waits for the game's first frame and its save.
  const open = async (again = false) => {
    const since = Date.now();
    browser = spawn(miniBrowser, [`${server.base}/kill-host.html`], { detached: true, stdio: ["ignore", "ignore", "pipe"], env: environment });
    browser.said = "";
    browser.stderr.on("data", (chunk) => { browser.said = (browser.said + chunk).slice(-2000); });
    if (!(await stateSince(since, () => true, 30000)) && !again) {
      // Now and then (about one start in a hundred on a loaded machine) a MiniBrowser reopened
      // after a kill loads nothing at all, not even the test's page, with its three processes
      // running: said, counted, and started once more.
      stalls.push(`${processesOf(profile).map((entry) => entry.name).join(", ")} running`);
      note(`webkit: the reopened browser loaded nothing in 30 s, an engine fault; started again`);
      kill();
      await gone();
      return open(true);
    }
    const state = await stateSince(since, (state) => state.record !== undefined || state.errors.length > 0, 60000);
    const trap = state?.errors?.find((error) => /^RuntimeError: Out of bounds memory access/.test(error));
    if (trap && !again) {
      // The engine's fault the driver's part meets too (see engines.mjs): started once more.
      traps.push(trap.split("\n")[0]);
      note(`webkit trapped in the game's start, an engine fault: ${trap.split("\n")[0]}; started again`);
      kill();
      await gone();
      return open(true);
    }
    if (!state || state.record === undefined) {
      throw new Error(`the game did not start: ${JSON.stringify(state)}; running: ${JSON.stringify(processesOf(profile))}; ` +
                      `the browser said: ${browser.said.trim().split("\n").slice(-6).join(" | ")}`);
    }
    // The browser's window (the largest it shows: GTK makes and drops small ones as it starts),
    // a phone's size at the display's corner.
    window_ = await mainWindow(environment, browser.pid);
    xdotool(environment, "windowsize", window_, 390, 844);
    xdotool(environment, "windowmove", window_, 0, 0);
    xdotool(environment, "windowraise", window_);
    await sleep(300);
    // Where a point of the page is in the window: the pointer moved to points of the window, and
    // where the page saw it, until two moves agree (the first thing the page sees may be where
    // the pointer already was when the window came under it).
    offset = null;
    let previous = null;
    let pointer = latest.pointer;
    for (const [x, y] of [[200, 300], [150, 420], [250, 500], [120, 200], [300, 380], [180, 460]]) {
      const moved = Date.now();
      xdotool(environment, "mousemove", "--window", window_, x, y);
      const seen = await stateSince(moved, (state) => state.pointer && String(state.pointer) != String(pointer), 2000);
      if (!seen) continue;
      pointer = seen.pointer;
      const ratio = seen.ratio || 1;
      const now = [x - seen.pointer[0] * ratio, y - seen.pointer[1] * ratio, ratio];
      if (previous && Math.abs(previous[0] - now[0]) <= 1 && Math.abs(previous[1] - now[1]) <= 1) {
        offset = now;
        break;
      }
      previous = now;
    }
    if (!offset) throw new Error(`the page does not see the pointer where it was moved (last: ${previous})`);
    return state;
  };
  const touch = async (control) => {
    const state = await stateSince(0, (state) => state.at?.[control] && !state.at[control].error && !state.at[control].coveredBy, 5000);
    if (!state) throw new Error(`${control} is not shown: ${JSON.stringify(latest?.at?.[control])}`);
    const at = state.at[control];
    xdotool(environment, "mousemove", "--window", window_, Math.round(offset[0] + at.x * offset[2]), Math.round(offset[1] + at.y * offset[2]));
    xdotool(environment, "click", 1);
  };
  let processes = null;
  const kill = () => {
    const group = browser.pid;
    const before = processesOf(profile);
    if (!processes) processes = before;
    const outside = before.filter((entry) => entry.group != group);
    if (outside.length) check(false, `webkit: every process of the browser is in its process group (outside: ${JSON.stringify(outside)})`);
    killGroup(group);
    return before;
  };
  const gone = async () => {
    for (let tries = 0; tries < 50; ++tries) {
      if (!processesOf(profile).length) return true;
      await sleep(50);
    }
    return false;
  };

  const kills = [];
  const took = [];  // the copies' durations, and the time between their starts (ms)
  const gaps = [];
  try {
    await open();
    for (const entry of touches) {
      await touch(entry.control);
      // The kill's moment counts from the game's having the touch (in its save in memory, as the
      // page last said: the true moment came a little earlier).
      const taken = await stateSince(0, (state) => state.record?.tutorial >= entry.step, 5000);
      if (!check(taken, `webkit: tutorial step ${entry.step} taken by the game after a touch on ${entry.control}`)) break;
      const at = taken.when;
      const delay = killDelay(entry.kill);
      // A copy to IndexedDB begun after the game had the touch has ended (what the page says of
      // its copies: a half while one runs).
      const copied = await stateSince(at - 1, (state) => state.copies >= Math.floor(taken.copies) + (taken.copies % 1 ? 2 : 1),
                                      at + delay - Date.now());
      await sleep(Math.max(0, at + delay - Date.now()));
      took.push(...(latest.took || []));
      gaps.push(...(latest.gaps || []));
      // The page in sight until the kill: a page told it is hidden keeps its save at once (in
      // localStorage), and the kill would not test the copies the game makes on its own.
      const inSight = latest.seen == "visible" && !latest.hides;
      kill();
      if (!check(inSight, `webkit: the page stayed in sight up to the kill (${latest.seen}, hidden ${latest.hides} times)`)) break;
      const late = entry.kill == "late";
      if (!check(await gone(), `webkit: the killed browser's processes are gone`)) break;
      if (!kills.length) {
        // What the next start reads: the origin's IndexedDB in the profile folder.
        const origin = new URL(server.base).host.replace(":", "_");
        const folder = path.join(profile, "data/webkitgtk-4.1/MiniBrowser/databases/indexeddb/v1", `http_${origin}`);
        check(fs.existsSync(folder) && fs.readdirSync(folder).length > 0,
              `webkit: the page's IndexedDB is on disk in the profile (${path.relative(profile, folder)})`);
      }
      const state = await open();
      const kept = state.record?.tutorial >= entry.step;
      kills.push({ delay, kept, copied: copied ? copied.when - at : null });
      const what = `tutorial step ${entry.step} ${kept ? "kept" : "lost"} by a kill ${(delay / 1000).toFixed(2)} s after its touch, with a profile on disk ` +
                   `(${copied ? `a copy to IndexedDB begun since had ended ${((copied.when - at) / 1000).toFixed(2)} s after it` : "no copy to IndexedDB begun since had ended"})`;
      if (late) {
        if (!check(kept, `webkit: ${what}`)) break;
      } else {
        note(`webkit: ${what} (under a second: not required)`);
        if (!kept) {
          // Lost: the player touches again.
          await touch(entry.control);
          if (!check(await stateSince(0, (state) => state.record?.tutorial >= entry.step, 5000),
                     `webkit: tutorial step ${entry.step} touched again`)) break;
        }
      }
    }
    const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
    if (took.length) note(`webkit: the game's copies to IndexedDB took ${median(took)?.toFixed(0)} ms (median of ${took.length}, longest ` +
         `${Math.max(...took).toFixed(0)} ms) and began ${median(gaps)?.toFixed(0)} ms apart`);
    if (processes) note(`webkit: each kill took ${processes.map((entry) => entry.name).join(", ")} (one process group)`);
  } finally {
    if (browser) killGroup(browser.pid);
    await gone();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  return { kills, traps, stalls };
}

// Alone: this part only, on its own server and display.
if (import.meta.url == pathToFileURL(process.argv[1]).href) {
  const dist = path.resolve(process.argv[2] || "build/web/dist");
  const server = await new Server(dist, { compressed: true }).start();
  let failed = 0;
  const check = (ok, what) => {
    console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
    if (!ok) failed += 1;
    return ok;
  };
  const note = (what) => console.log(`     ${what}`);
  try {
    const { kills, traps, stalls } = await webkitKills(server, { check, note });
    if (traps.length + stalls.length) console.log(`engine faults, each started again: ${[...traps, ...stalls].join("; ")}`);
    const count = (late, kept) => kills.filter((k) => (k.delay >= 1000) == late && (!kept || k.kept)).length;
    console.log(`kills kept (>= 1 s / < 1 s): ${count(true, true)}/${count(true, false)}, ${count(false, true)}/${count(false, false)}`);
  } catch (error) {
    check(false, `webkit kills: the run stopped: ${String(error?.message || error).slice(0, 300)}`);
  } finally {
    await server.close();
    stopDisplay();
  }
  process.exit(failed ? 1 : 0);
}
