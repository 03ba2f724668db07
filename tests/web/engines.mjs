// The three browser engines of phones, each from Debian's packages and driven its own way, behind
// one small interface the test plays through:
//   Chromium   Debian's chromium through playwright-core (the DevTools protocol);
//   Firefox    Debian's firefox-esr through puppeteer-core over WebDriver BiDi;
//   WebKit     WebKitGTK's MiniBrowser through Debian's WebKitWebDriver (W3C WebDriver), under
//              a virtual display of its own.
// Each browser runs in a process group of its own with a profile folder of its own, so that a
// test can kill it outright (SIGKILL to the group) and open the same profile again.
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import puppeteer from "puppeteer-core";
import { WebDriver } from "./webdriver.mjs";

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));
const asRoot = process.getuid && process.getuid() == 0;
export const miniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

// The page's own record of its errors (the page keeps them in window.pageErrors), for engines
// whose driver does not report the console.
const pageErrors = () => (window.pageErrors || []).slice();

// A virtual display for the engine that needs one, started once.
let display = null;
export async function virtualDisplay() {
  if (display) return display;
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1400x1400x24", "-nolisten", "tcp"],
                     { stdio: ["ignore", "ignore", "ignore", "pipe"], detached: true });
  const number = await new Promise((resolve, reject) => {
    xvfb.stdio[3].on("data", (data) => resolve(String(data).trim()));
    xvfb.on("exit", () => reject(new Error("Xvfb did not start")));
  });
  xvfb.unref();
  display = { name: `:${number}`, process: xvfb };
  return display;
}

export function stopDisplay() {
  if (display) {
    try { process.kill(-display.process.pid, "SIGKILL"); } catch {}
    display = null;
  }
}

export function newProfile(engine) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `icefish-${engine}-`));
}

export function killGroup(pid) {
  try {
    process.kill(-pid, "SIGKILL");
  } catch {
    try { process.kill(pid, "SIGKILL"); } catch {}
  }
}

// The page of an engine: what the test does with it.
class Page {
  constructor(engine) { this.engine = engine; this.errors = []; this.dialogs = []; }
  // Runs `fn(...args)` in the page (it may be async) and gives back its JSON result.
  evaluate(fn, ...args) { throw new Error("not implemented"); }
  async errorsSeen() {
    const seen = await this.evaluate(pageErrors).catch(() => []);
    return [...new Set([...this.errors, ...seen])];
  }
}

// A page of playwright (Chromium) or puppeteer (Firefox): the two speak alike for what the test
// needs.
class DriverPage extends Page {
  constructor(engine, page) {
    super(engine);
    this.page = page;
    page.on("console", (message) => {
      if (message.type() != "error") return;
      const where = message.location()?.url;
      this.errors.push(message.text() + (where ? ` (${where})` : ""));
    });
    page.on("pageerror", (error) => this.errors.push(error.stack || String(error)));
    page.on("dialog", (dialog) => this.answer(dialog));
  }
  async answer(dialog) {
    const reply = this.onDialog ? this.onDialog(dialog.message(), dialog.defaultValue()) : undefined;
    this.dialogs.push(dialog.message());
    await dialog.accept(reply === undefined ? dialog.defaultValue() : reply).catch(() => {});
  }
  evaluate(fn, ...args) { return this.page.evaluate(fn, args.length <= 1 ? args[0] : args); }
  goto(url) { return this.page.goto(url); }
  reload() { return this.page.reload(); }
  tap(x, y) { return this.page.touchscreen.tap(x, y); }
  press(key) { return this.page.keyboard.press(key); }
  screenshot(file) { return this.page.screenshot({ path: file }); }
}

class ChromiumPage extends DriverPage {
  constructor(page) { super("chromium", page); }
  setSize(width, height) { return this.page.setViewportSize({ width, height }); }
  cdp() { return this.page.context().newCDPSession(this.page); }
}

class FirefoxPage extends DriverPage {
  constructor(page) { super("firefox", page); }
  setSize(width, height) { return this.page.setViewport({ width, height, deviceScaleFactor: 2 }); }
}

class WebKitPage extends Page {
  constructor(driver) {
    super("webkit");
    this.driver = driver;
    this.pointer = "touch";
    // A dialog that the page opens while a command is on its way (a touch's release, a reload)
    // holds that command until the dialog is answered, and the test would answer it only after
    // the command: it is answered meanwhile, and the command goes on.
    this.answeredMeanwhile = [];
    driver.whileWaiting = async (method, path) => {
      if (await this.answerDialog()) this.answeredMeanwhile.push(`${method} ${path.replace(/^\/session\/[^/]+/, "")}`);
    };
  }
  // Answers the page's open dialog, if one is open; whether one was.
  async answerDialog() {
    let message;
    try {
      message = await this.driver.alertText();
    } catch {
      return false;
    }
    const reply = this.onDialog ? this.onDialog(message, undefined) : undefined;
    this.dialogs.push(message);
    await this.driver.answerAlert(reply).catch(() => {});
    return true;
  }
  // Scripts wait while a dialog is open: the page's dialogs are answered as the test goes.
  async settleDialogs() {
    while (await this.answerDialog());
  }
  async evaluate(fn, ...args) {
    await this.settleDialogs();
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${fn.toString()}).apply(null, ${JSON.stringify(args)}))
        .then((value) => done({ value: value === undefined ? null : value }),
              (error) => done({ error: String(error && error.stack || error) }));`;
    for (let tries = 0; ; ++tries) {
      let answer;
      try {
        answer = await this.driver.executeAsync(script);
      } catch (error) {
        if (error.code != "unexpected alert open" || tries > 3) throw error;
      }
      if (answer) {
        if (answer.error) throw new Error(answer.error);
        return answer.value;
      }
      // A dialog the page opened meanwhile stopped the script (WebDriver then answers null):
      // answer it, then run the script again.
      if (tries > 3) throw new Error("a script was stopped by the page's dialogs again and again");
      await this.settleDialogs();
    }
  }
  async goto(url) { await this.settleDialogs(); return this.driver.go(url); }
  async reload() { await this.settleDialogs(); return this.driver.refresh(); }
  async tap(x, y) {
    for (let tries = 0; ; ++tries) {
      await this.settleDialogs();
      try {
        return await this.driver.tap(x, y, this.pointer);
      } catch (error) {
        if (error.code != "unexpected alert open" || tries > 3) throw error;
      }
    }
  }
  async press(key) { await this.settleDialogs(); return this.driver.press(key); }
  // The window's size; the page's viewport is what is left inside the browser's own chrome.
  async setSize(width, height) {
    await this.driver.setWindowSize(width, height);
    const inner = await this.evaluate(() => [innerWidth, innerHeight]);
    await this.driver.setWindowSize(width + (width - inner[0]), height + (height - inner[1]));
  }
  async screenshot(file) { fs.writeFileSync(file, await this.driver.screenshot()); }
}

// The environment of a WebKitGTK browser with this profile folder: the test's display, and the
// XDG folders in the profile (MiniBrowser keeps its website data under data/webkitgtk-4.1/MiniBrowser
// when it runs without --automation).
export async function webkitEnvironment(profile) {
  const screen = await virtualDisplay();
  const environment = { ...process.env, DISPLAY: screen.name, HOME: profile, XDG_DATA_HOME: path.join(profile, "data"),
                        XDG_CACHE_HOME: path.join(profile, "cache"), XDG_CONFIG_HOME: path.join(profile, "config") };
  // WebKitGTK 2.50's optimizing WebAssembly tier (OMG), which takes over the game's hottest
  // functions during its first frame, now and then makes the page trap ("Out of bounds memory
  // access" in a function that reads no memory out of bounds in Chromium or Firefox) or crashes
  // the web process outright: about one start in a hundred here. Without it no web process
  // crashed, and a start traps more rarely (in the building of the scene, about one in a
  // hundred and fifty); the test starts such a start once more and says so.
  if (process.env.ICEFISH_WEBKIT_OMG != "1") environment.JSC_useOMGJIT = "false";
  // MiniBrowser's toolbar would keep its window wider than a phone (447 px): its widgets may
  // shrink to nothing, so that the page gets the phone's width.
  fs.mkdirSync(path.join(profile, "config", "gtk-3.0"), { recursive: true });
  fs.writeFileSync(path.join(profile, "config", "gtk-3.0", "gtk.css"),
                   "* { min-width: 0; min-height: 0; padding: 0; margin: 0; border-width: 0; }\n" +
                   "toolbar * { font-size: 1px; -gtk-icon-size: 1px; }\n");
  return environment;
}

// A browser of one engine with its profile: open a page, close cleanly, or kill.
// `chromiumArgs`: more of Chromium's switches.
export async function launch(engine, { profile, width = 390, height = 844, firefoxPrefs = {}, chromiumArgs = [] } = {}) {
  if (engine == "chromium") {
    const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
    const args = ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist",
                  "--autoplay-policy=no-user-gesture-required", "--disable-features=Translate",
                  ...chromiumArgs];
    if (asRoot) args.push("--no-sandbox");
    const context = await chromium.launchPersistentContext(profile, {
      executablePath, headless: true, args,
      viewport: { width, height }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    });
    // The browser is the child of this process started with this profile.
    const pid = childWith(profile);
    let page = null;
    return {
      engine,
      touch: "touch",
      context,
      async open(url) {
        const existing = context.pages()[0];
        page = new ChromiumPage(existing || await context.newPage());
        if (url) await page.goto(url);
        return page;
      },
      async grantClipboard() {
        await context.grantPermissions(["clipboard-read", "clipboard-write"]);
      },
      // As a player closes the tab (its page is told it goes), then the browser.
      async close() {
        for (const open of context.pages()) await open.close();
        await context.close();
      },
      kill: () => killGroup(pid),
    };
  }
  if (engine == "firefox") {
    const browser = await puppeteer.launch({
      browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true, userDataDir: profile,
      extraPrefsFirefox: {
        // Touch events and a pointer as a phone has them (coarse, no hover), and the
        // clipboard's read without its paste menu (the test grants or refuses it itself).
        "dom.w3c_touch_events.enabled": 1,
        "ui.primaryPointerCapabilities": 1,
        "ui.allPointerCapabilities": 1,
        "dom.events.testing.asyncClipboard": true,
        "media.autoplay.default": 0,
        ...firefoxPrefs,
      },
    });
    const pid = browser.process().pid;
    return {
      engine,
      touch: "touch",
      browser,
      async open(url) {
        const pages = await browser.pages();
        const page = new FirefoxPage(pages[0] || await browser.newPage());
        await page.setSize(width, height);
        if (url) await page.goto(url);
        return page;
      },
      async grantClipboard() {},
      async close() {
        for (const open of await browser.pages()) await open.close().catch(() => {});
        await browser.close();
      },
      kill: () => killGroup(pid),
    };
  }
  if (engine == "webkit") {
    const environment = await webkitEnvironment(profile);
    const optimizing = process.env.ICEFISH_WEBKIT_OMG == "1";
    const driver = await WebDriver.start("WebKitWebDriver", {
      "webkitgtk:browserOptions": { binary: miniBrowser, args: ["--automation"] },
      // The page's prompts stay open until the test answers them (by default the driver would
      // dismiss one that a command runs into, and the page would read no answer).
      unhandledPromptBehavior: "ignore",
      // A load or a script that does not end fails before the client gives up on the command.
      timeouts: { pageLoad: 60000, script: 60000 },
    }, environment);
    return {
      engine,
      touch: "mouse",  // WebKitGTK's WebDriver takes touch actions but the page sees a mouse
      note: optimizing ? "with the optimizing WebAssembly tier" : "without the optimizing WebAssembly tier (JSC_useOMGJIT=false)",
      driver,
      async open(url) {
        const page = new WebKitPage(driver);
        await page.setSize(width, height);
        if (url) await page.goto(url);
        return page;
      },
      async grantClipboard() {},
      async close() { await driver.quit(); killGroup(driver.process.pid); },
      kill: () => killGroup(driver.process.pid),
    };
  }
  throw new Error(`no engine ${engine}`);
}

// The pid of this process's child whose command line names `text`.
function childWith(text) {
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
      const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      if (parent != process.pid) continue;
      if (fs.readFileSync(`/proc/${entry}/cmdline`, "utf8").includes(text)) return Number(entry);
    } catch {}
  }
  throw new Error(`no browser process for ${text}`);
}

export { sleep };
