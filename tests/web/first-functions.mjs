// Lists the functions of the game's code that its start and first moments run, for
// scripts/web-build to keep in the first part of the code (platform/web/first-functions.txt).
//   node tests/web/first-functions.mjs DIST WHOLE.wasm OUT.txt
// DIST is a built page and WHOLE.wasm the uncut code of the same build, whose functions keep
// their names. Chromium plays the page with WHOLE.wasm in place of the first part, on a phone of
// 6 x slower CPU, from an empty cache to some seconds after the first frame, and then a returning
// player's start (a reload, which reads the save the first made) likewise: twice drawing with
// WebGL, twice in software (as a browser without WebGL does), since what a start runs at its
// edges depends on its timing. Every function V8 compiled then is one the start ran (it compiles
// each on its first call).
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launch, newProfile, sleep } from "./engines.mjs";
import { Server } from "./server.mjs";

const [dist, whole, out] = process.argv.slice(2);
if (!out) {
  console.error("usage: node tests/web/first-functions.mjs DIST WHOLE.wasm OUT.txt");
  process.exit(2);
}
const afterFirstFrameMs = 6000;

// The function names of a module's name section, by index.
function functionNames(bytes) {
  let at = 8;
  const leb = () => {
    let value = 0;
    for (let shift = 0; ; shift += 7) {
      const byte = bytes[at++];
      value += (byte & 0x7f) * 2 ** shift;
      if (byte < 0x80) return value;
    }
  };
  const text = (length) => new TextDecoder().decode(bytes.subarray(at, (at += length)));
  const names = new Map();
  while (at < bytes.length) {
    const id = bytes[at++];
    const size = leb();
    const end = at + size;
    if (id == 0 && text(leb()) == "name") {
      while (at < end) {
        const kind = bytes[at++];
        const length = leb();
        const next = at + length;
        if (kind == 1) {
          for (let count = leb(); count > 0; --count) {
            const index = leb();
            names.set(index, text(leb()));
          }
        }
        at = next;
      }
    }
    at = end;
  }
  return names;
}

// The page of DIST with the whole code in place of its first part, served as it is.
const served = fs.mkdtempSync(path.join(os.tmpdir(), "icefish-first-"));
for (const file of fs.readdirSync(dist)) {
  if (!/^icefish\.(wasm|html)\.(br|gz)$/.test(file)) fs.copyFileSync(path.join(dist, file), path.join(served, file));
}
fs.copyFileSync(whole, path.join(served, "icefish.wasm"));
const page = path.join(served, "icefish.html");
fs.writeFileSync(page, fs.readFileSync(page, "utf8")
  .replace(/"icefish\.wasm": \d+/, `"icefish.wasm": ${fs.statSync(whole).size}`));

const names = functionNames(fs.readFileSync(whole));
const ran = new Set();
const server = await new Server(served, { compressed: true }).start();
try {
  const starts = [["WebGL", []], ["software", ["--disable-3d-apis"]]];
  for (const [how, chromiumArgs] of [...starts, ...starts]) {
    const profile = newProfile("first-functions");
    const browser = await launch("chromium", { profile, chromiumArgs });
    const tab = await browser.open();
    const cdp = await tab.cdp();
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 6 });
    const compiled = [];
    cdp.on("Tracing.dataCollected", ({ value }) => {
      for (const event of value) if (event.name == "wasm.CompileLazy") compiled.push(event.args.func_index);
    });
    const complete = new Promise((resolve) => cdp.once("Tracing.tracingComplete", resolve));
    await cdp.send("Tracing.start", { traceConfig: { includedCategories: ["v8.wasm"] }, transferMode: "ReportEvents" });
    // A first visit, then a returning player's start, which reads the save the first one made.
    await tab.goto(`${server.base}/icefish.html`);
    for (const start of ["first visit", "return"]) {
      if (start == "return") await tab.reload();
      for (let waited = 0; !(await tab.evaluate(() => window.firstFrameAt !== undefined)); waited += 100) {
        if (waited > 120000) throw new Error(`${how}, ${start}: no first frame`);
        await sleep(100);
      }
      await sleep(afterFirstFrameMs);
    }
    await cdp.send("Tracing.end");
    await complete;
    const errors = await tab.errorsSeen();
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
    if (errors.length) throw new Error(`${how}: ${errors.join("; ")}`);
    for (const index of compiled) ran.add(index);
    console.log(`${how}: ${new Set(compiled).size} functions`);
  }
} finally {
  await server.close();
  fs.rmSync(served, { recursive: true, force: true });
}
const listed = [...new Set([...ran].map((index) => names.get(index)).filter((name) => name !== undefined))].sort();
fs.writeFileSync(out, "# The functions of the game's code that its start and first moments run, made by\n" +
                      "# scripts/web-first-functions: scripts/web-build keeps them in the first part.\n" +
                      listed.join("\n") + "\n");
console.log(`${listed.length} functions in ${out}`);
process.exit(0);
