// Debian's Chromium driven over the DevTools protocol alone, for a tab that must really be hidden.
// Playwright cannot give one: it turns on focus emulation for each of its pages, which counts the
// page as being captured, and Chromium never hides a captured page. A page opened here has no such
// session, so a second tab brought to the front hides it. It offers the few calls of a Playwright
// page that phone.mjs's helpers make, so they work on it unchanged.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { chromiumArgs, chromiumPath } from "./phone.mjs";

// Chromium reads commands from descriptor 3 and answers on 4, each message ending in a NUL.
class Connection {
  #next = 0;
  #waiting = new Map();
  #pending = "";

  constructor(toBrowser, fromBrowser, exited) {
    this.toBrowser = toBrowser;
    // A browser that dies answers nothing more: what waits on it fails instead of hanging.
    exited.then((code) => {
      for (const waiter of this.#waiting.values()) waiter.reject(new Error(`${waiter.method}: Chromium exited (${code})`));
      this.#waiting.clear();
    });
    fromBrowser.on("data", (chunk) => {
      this.#pending += chunk.toString();
      for (let end; (end = this.#pending.indexOf("\0")) >= 0; ) {
        const message = JSON.parse(this.#pending.slice(0, end));
        this.#pending = this.#pending.slice(end + 1);
        const waiter = this.#waiting.get(message.id);
        if (!waiter) continue; // an event; nothing here listens for one
        this.#waiting.delete(message.id);
        if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
        else waiter.resolve(message.result);
      }
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = ++this.#next;
    return new Promise((resolve, reject) => {
      this.#waiting.set(id, { method, resolve, reject });
      this.toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + "\0");
    });
  }
}

class DevToolsPage {
  constructor(connection, targetId, sessionId) {
    this.connection = connection;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.touchscreen = { tap: (x, y) => this.#tap(x, y) };
  }

  send(method, params) {
    return this.connection.send(method, params, this.sessionId);
  }

  // Not a gesture: only real input (the taps below) counts as the player's.
  async read(expression) {
    const { result, exceptionDetails } = await this.send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  evaluate(fn, arg) {
    return this.read(`(${fn})(${JSON.stringify(arg) ?? ""})`);
  }

  async waitForFunction(fn, arg, { timeout = 30000 } = {}) {
    for (const deadline = Date.now() + timeout; !(await this.evaluate(fn, arg)); await this.waitForTimeout(100))
      if (Date.now() > deadline) throw new Error(`never true within ${timeout} ms: ${fn}`);
  }

  waitForTimeout(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
  }

  addInitScript(fn) {
    return this.send("Page.addScriptToEvaluateOnNewDocument", { source: `(${fn})()` });
  }

  async goto(url) {
    await this.send("Page.navigate", { url });
  }

  async screenshot({ path }) {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" });
    writeFileSync(path, Buffer.from(data, "base64"));
  }

  async #tap(x, y) {
    await this.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
    await this.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }

  // The player switches to another tab, and later back.
  async hide() {
    const { targetId } = await this.connection.send("Target.createTarget", { url: "about:blank", newWindow: false, background: false });
    this.otherTab = targetId;
  }

  async show() {
    await this.connection.send("Target.activateTarget", { targetId: this.targetId });
    await this.connection.send("Target.closeTarget", { targetId: this.otherTab });
  }
}

// A headless Chromium with the phone tests' switches, showing one phone-sized tab.
export async function launchDevTools(viewport, extraArgs = []) {
  const profile = mkdtempSync(join(tmpdir(), "two-replies-chromium-"));
  const args = ["--headless", "--remote-debugging-pipe", "--no-first-run", "--no-default-browser-check", `--user-data-dir=${profile}`];
  const child = spawn(chromiumPath(), [...args, ...chromiumArgs(extraArgs), "about:blank"], { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] });
  const exited = new Promise((resolve) => child.once("exit", resolve));
  const connection = new Connection(child.stdio[3], child.stdio[4], exited);

  let tab;
  for (const deadline = Date.now() + 10000; !tab; await new Promise((resolve) => setTimeout(resolve, 100))) {
    if (Date.now() > deadline) throw new Error("Chromium opened no tab");
    tab = (await connection.send("Target.getTargets")).targetInfos.find((t) => t.type === "page");
  }
  const { sessionId } = await connection.send("Target.attachToTarget", { targetId: tab.targetId, flatten: true });
  const page = new DevToolsPage(connection, tab.targetId, sessionId);
  await page.send("Page.enable");
  await page.send("Emulation.setDeviceMetricsOverride", { ...viewport, deviceScaleFactor: 3, mobile: true });
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 1 });

  const close = async () => {
    await connection.send("Browser.close").catch(() => {});
    const late = setTimeout(() => child.kill(), 5000);
    await exited;
    clearTimeout(late);
    rmSync(profile, { recursive: true, force: true });
  };
  return { page, close };
}
