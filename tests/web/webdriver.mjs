// A small client of the W3C WebDriver protocol over fetch, for Debian's WebKitWebDriver driving
// WebKitGTK's MiniBrowser: the test needs a session, a window size, navigation, scripts, pointer
// actions, dialogs and screenshots, which are a few JSON requests each. (The npm clients bring a
// driver manager that downloads browsers, or a hundred packages, for the same requests.)
import { spawn } from "node:child_process";
import net from "node:net";

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on("error", reject);
  });
}

export class WebDriver {
  // Starts the driver in a process group of its own (the browser it starts joins it, so a kill
  // of the group is a kill of the browser), and opens a session with these capabilities.
  static async start(driver, capabilities, environment) {
    const port = await freePort();
    const process_ = spawn(driver, [`--port=${port}`, "--host=127.0.0.1"], {
      detached: true, stdio: ["ignore", "ignore", "pipe"], env: environment,
    });
    const client = new WebDriver(`http://127.0.0.1:${port}`, process_);
    // (Less MiniBrowser's complaints about the test's own theme, which would crowd out the rest.)
    process_.stderr.on("data", (chunk) => {
      const lines = String(chunk).split("\n").filter((line) => !/Theme parsing error|^\s*$/.test(line));
      if (lines.length) client.log = (client.log + lines.join("\n") + "\n").slice(-4000);
    });
    for (let tries = 0; ; ++tries) {
      try {
        await fetch(`${client.base}/status`);
        break;
      } catch (error) {
        if (tries > 100) throw new Error(`${driver} did not start: ${client.log}`);
        await sleep(100);
      }
    }
    const session = await client.send("POST", "/session", { capabilities: { alwaysMatch: capabilities } });
    client.session = session.sessionId;
    return client;
  }

  constructor(base, process_) {
    this.base = base;
    this.process = process_;
    this.log = "";  // the end of what the driver and its browser wrote to stderr
    this.gone = false;  // whether the browser or the driver went away during the session
    // While a command waits for its answer this is called now and then (a page's dialog blocks
    // some commands until it is answered: the caller answers it here).
    this.whileWaiting = null;
  }

  // A command that has no answer after this long fails, naming itself and what the driver said
  // last, rather than waiting out the HTTP client's own five minutes and stopping the run with a
  // bare "fetch failed". (WebKitWebDriver 2.50 exits when a command it still works on is given
  // up: the commands after it then fail at once, each naming itself.) The session's own limits
  // for a load and a script are shorter, so those fail as the driver's answer.
  static answerMs = 90000;

  async send(method, path, body) {
    const started = Date.now();
    const request = fetch(this.base + path, {
      method, headers: { "content-type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(WebDriver.answerMs),
    });
    let response;
    try {
      if (this.whileWaiting && path.includes("/session/") && !path.includes("/alert")) {
        let pending = true;
        const settled = request.then(() => {}, () => {}).finally(() => { pending = false; });
        const watch = (async () => {
          while (pending) {
            await Promise.race([sleep(500), settled]);
            if (pending) await this.whileWaiting(method, path).catch(() => {});
          }
        })();
        try {
          response = await request;
        } finally {
          await watch;
        }
      } else {
        response = await request;
      }
    } catch (error) {
      const seconds = ((Date.now() - started) / 1000).toFixed(1);
      const failure = new Error(error.name == "TimeoutError"
        ? `${method} ${path}: no answer in ${seconds} s${this.lastWords()}`
        : `${method} ${path}: ${error.cause?.message || error.message} after ${seconds} s${this.lastWords()}`);
      failure.code = error.name == "TimeoutError" ? "no answer" : "no connection";
      this.gone = true;
      throw failure;
    }
    const answer = await response.json();
    if (!response.ok) {
      // A session gone means the browser went: what it said last tells why.
      if (answer.value?.error == "invalid session id") this.gone = true;
      const gone = this.gone ? this.lastWords() : "";
      const error = new Error(`${method} ${path}: ${answer.value?.error}: ${answer.value?.message}${gone}`);
      error.code = answer.value?.error;
      throw error;
    }
    return answer.value;
  }

  // What the driver and its browser said last, to tell why a command failed.
  lastWords() {
    const lines = this.log.trim().split("\n").slice(-15).join("\n");
    return lines ? `\n${lines}` : "";
  }

  command(method, path, body) {
    return this.send(method, `/session/${this.session}${path}`, body);
  }

  go(url) { return this.command("POST", "/url", { url }); }
  refresh() { return this.command("POST", "/refresh", {}); }
  setWindowSize(width, height) { return this.command("POST", "/window/rect", { width, height }); }
  // Runs a function's body in the page with these arguments; its result comes back as JSON.
  execute(script, args = []) { return this.command("POST", "/execute/sync", { script, args }); }
  executeAsync(script, args = []) { return this.command("POST", "/execute/async", { script, args }); }
  // One tap of a pointer of this kind ("touch" or "mouse") at a point of the page's viewport.
  tap(x, y, pointerType) {
    return this.command("POST", "/actions", {
      actions: [{
        type: "pointer", id: `${pointerType}1`, parameters: { pointerType },
        actions: [
          { type: "pointerMove", duration: 0, x: Math.round(x), y: Math.round(y), origin: "viewport" },
          { type: "pointerDown", button: 0 },
          { type: "pause", duration: 50 },
          { type: "pointerUp", button: 0 },
        ],
      }],
    }).finally(() => this.command("DELETE", "/actions").catch(() => {}));
  }
  // One press of a key by its name ("Tab", "Enter", "Escape").
  press(key) {
    const value = { Tab: "\uE004", Enter: "\uE007", Escape: "\uE00C" }[key];
    if (!value) throw new Error(`no key ${key}`);
    return this.command("POST", "/actions", {
      actions: [{ type: "key", id: "keyboard", actions: [{ type: "keyDown", value }, { type: "keyUp", value }] }],
    }).finally(() => this.command("DELETE", "/actions").catch(() => {}));
  }
  alertText() { return this.command("GET", "/alert/text"); }
  answerAlert(text) {
    return (text === undefined ? Promise.resolve() : this.command("POST", "/alert/text", { text }))
      .then(() => this.command("POST", "/alert/accept", {}));
  }
  async screenshot() { return Buffer.from(await this.command("GET", "/screenshot"), "base64"); }
  quit() { return this.command("DELETE", "").catch(() => {}); }
}
