// Plays the browser build as a player on a phone would: Debian's Chromium at a phone's viewport,
// touch only. Seeded at level 6, it wins the geography quiz, takes the rewarded video, and checks
// that the progress is still there after the page is reloaded. Screenshots go to out/.
//
// TWO_REPLIES_URL names the served page (tests/web/run serves build/web and sets it).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import { after, before, describe, it } from "node:test";

import { chromium } from "playwright-core";

const url = process.env.TWO_REPLIES_URL ?? "http://localhost:8080/";
const out = new URL("out/", import.meta.url).pathname;
const key = (name) => "two-replies." + name; // how the page's store names a setting

// The UI's logical canvas, letterboxed into the canvas; y counts up from the bottom.
const kCanvas = { w: 1080, h: 1920 };
const at = {
  start: [540, 960], // the whole start screen is its button
  startPill: [290, 630], // "TAP TO START" (x 250..830, y 570..690), left of its label: pink
  left: [280, 305], // answer buttons: x 30..530 and 550..1050, y 190..420
  right: [800, 305],
  leftEdge: [100, 230], // inside their lower outer corners, clear of the label, over the grass:
  rightEdge: [980, 230], // white while shown
  reward: [540, 780], // "x3 Watch video": x 240..840, y 700..860
  rewardEdge: [252, 780], // inside its left edge, clear of the icon: orange
  next: [540, 590], // "Continue": x 340..740, y 530..650, violet
};
const kPink = [255, 92, 148];
const kWhite = [255, 255, 255];
const kOrange = [255, 150, 40];
const kViolet = [116, 84, 246];

const kReplySeconds = 6; // each reply comes this long after a press
const kOpeningGap = 1; // between the opening's lines, each of which offers the answers again
const kWinSeconds = 9; // the win screen, after the last press
const kSplashSeconds = 3;

let browser;
let page;
const warnings = [];

// Where a logical point lands in the canvas's pixels and on the page, the way the window fits
// the canvas into its drawable.
async function place([x, y]) {
  const c = await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const r = canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, w: canvas.width, h: canvas.height, ratio: canvas.width / r.width };
  });
  const scale = Math.min(c.w / kCanvas.w, c.h / kCanvas.h);
  const areaX = Math.trunc((c.w - Math.round(kCanvas.w * scale)) / 2);
  const areaY = Math.trunc((c.h - Math.round(kCanvas.h * scale)) / 2);
  const pixel = { x: Math.round(areaX + x * scale), y: Math.round(areaY + (kCanvas.h - y) * scale) };
  return { pixel, page: { x: c.left + pixel.x / c.ratio, y: c.top + pixel.y / c.ratio } };
}

// Reads drawn pixels right after a frame, before the browser clears its buffer. A screenshot
// would do too, but each stalls the page long enough to slow the game clock.
async function watchFrames() {
  await page.evaluate(() => {
    const pending = [];
    const drawn = Module.postMainLoop;
    Module.postMainLoop = () => {
      drawn();
      const gl = GL.currentContext.GLctx;
      const rgba = new Uint8Array(4);
      for (const { x, y, resolve } of pending.splice(0)) {
        gl.readPixels(x, gl.drawingBufferHeight - 1 - y, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
        resolve([rgba[0], rgba[1], rgba[2]]);
      }
    };
    window.drawnColour = (x, y) => new Promise((resolve) => pending.push({ x, y, resolve }));
  });
}

async function colourAt(point) {
  const { pixel } = await place(point);
  return page.evaluate(({ x, y }) => window.drawnColour(x, y), pixel);
}

const near = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 12);

async function waitForColour(what, point, colour, { shown = true, seconds = 20 } = {}) {
  const deadline = Date.now() + seconds * 1000;
  let seen;
  for (;;) {
    seen = await colourAt(point);
    if (near(seen, colour) === shown) return;
    if (Date.now() > deadline) break;
    await page.waitForTimeout(100);
  }
  await shot(`failed-${what}`);
  assert.fail(`${what}: ${shown ? "never showed" : "never went"} within ${seconds} s (last colour ${seen})`);
}

async function tap(point) {
  const { page: p } = await place(point);
  await page.touchscreen.tap(p.x, p.y);
}

async function shot(name) {
  await page.screenshot({ path: `${out}${name}.png` });
}

async function stored(name) {
  return page.evaluate((k) => localStorage.getItem(k), key(name));
}

async function firstFrame() {
  await page.waitForFunction(() => window.twoRepliesFirstFrameMs !== undefined, null, { timeout: 60000 });
  await watchFrames();
  return page.evaluate(() => window.twoRepliesFirstFrameMs);
}

// One answer: the buttons go at the press and come back with the next reply.
async function answer(side) {
  await tap(at[side]);
  await waitForColour(`${side} answer hidden after the press`, at[`${side}Edge`], kWhite, { shown: false, seconds: 2 });
}

async function setHidden(hidden) {
  await page.evaluate((hide) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hide });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (hide ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

async function waitForAnswers(seconds) {
  await waitForColour("left answer", at.leftEdge, kWhite, { seconds });
  await waitForColour("right answer", at.rightEdge, kWhite, { seconds: 1 });
}

// What the browser itself says about SDL's audio node and about the screenshots read back.
function browserNotice(text) {
  return text.includes("ScriptProcessorNode is deprecated") || /GL Driver Message .*ReadPixels/.test(text);
}

function systemChromium() {
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("Debian's chromium is not on PATH (apt-get install chromium)");
  }
}

describe("the browser build on a phone", () => {
  before(async () => {
    mkdirSync(out, { recursive: true });
    const args = process.getuid?.() === 0 ? ["--no-sandbox"] : [];
    browser = await chromium.launch({ executablePath: systemChromium(), headless: true, args });
    const context = await browser.newContext({
      viewport: { width: 390, height: 844 },
      deviceScaleFactor: 3,
      hasTouch: true,
      isMobile: true,
    });
    // Browsers follow a touch with emulated mouse events unless the page stops them; each would
    // press a button a second time.
    await context.addInitScript(() => {
      window.mouseDowns = 0;
      document.addEventListener("mousedown", () => ++window.mouseDowns, true);
    });
    page = await context.newPage();
    page.on("console", (m) => {
      if (m.type() === "warning" || m.type() === "error") warnings.push(m.text());
    });
    page.on("pageerror", (e) => warnings.push("page error: " + e.message));
    // Seeded on the same origin before the game first loads: the geography quiz, and a damaged
    // coin count that the store must warn about once and read as none.
    const seed = new URL("seed", url).href;
    await page.route(seed, (route) =>
      route.fulfill({ contentType: "text/html", body: '<link rel="icon" href="data:,">' }),
    );
    await page.goto(seed);
    await page.evaluate(
      ([level, coins]) => {
        localStorage.clear();
        localStorage.setItem(level, "6");
        localStorage.setItem(coins, "12 coins");
      },
      [key("Level"), key("Coins")],
    );
  });

  after(async () => {
    await browser?.close();
  });

  it("loads, shows the splash, then the start screen", async () => {
    const started = Date.now();
    await page.goto(url);
    const firstFrameMs = await firstFrame();
    console.log(`first frame ${Math.round(firstFrameMs)} ms after navigation (${Date.now() - started} ms measured here)`);
    await shot("01-splash");
    await waitForColour("start screen", at.startPill, kPink, { seconds: kSplashSeconds + 10 });
    await shot("02-start");
  });

  it("starts sound with the first touch", async () => {
    await tap(at.start);
    await page.waitForFunction(() => Module.SDL2?.audioContext?.state === "running", null, { timeout: 5000 });
  });

  it("answers the opening and the first question by touch", async () => {
    await waitForAnswers(15);
    await page.waitForTimeout((kOpeningGap + 0.5) * 1000);
    await shot("03-chat");
    await answer("right"); // either opening answer leads on
    await waitForAnswers(kReplySeconds + 5);
    await answer("right"); // 7 continents
  });

  // A hidden tab runs no frames at all; here the page only believes it is hidden, so frames still
  // come and must not move the game on.
  it("stops the game clock and the sound while the tab is hidden", async () => {
    await setHidden(true);
    await page.waitForTimeout((kReplySeconds + 2) * 1000);
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), "suspended");
    await setHidden(false);
    assert.ok(!near(await colourAt(at.leftEdge), kWhite), "the reply waited while the tab was hidden");
    await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null, { timeout: 5000 });
  });

  it("wins the geography quiz by touch", async () => {
    for (const side of ["right", "left", "left"]) { // Russia, Europe, Asia
      await waitForAnswers(kReplySeconds + 5);
      await answer(side);
    }
    await shot("04-last-press");
    await waitForColour("win screen", at.rewardEdge, kOrange, { seconds: kWinSeconds + 6 });
    await waitForColour("continue button", at.next, kViolet, { seconds: 5 });
    await shot("05-win");
    assert.equal(await stored("Level"), "7", "the win stores the next level when it shows");
    assert.equal(await stored("Coins"), "45", "and its coins with it, on top of a damaged count read as none");
  });

  it("plays the rewarded video from the sandbox service and pays three times the coins", async () => {
    await tap(at.reward);
    await page.waitForTimeout(1500);
    await shot("06-ad");
    await waitForColour("the next level's start screen", at.startPill, kPink, { seconds: 20 });
    await shot("07-next-start");
    assert.equal(await stored("Coins"), "135", "45 coins, and 90 more for the finished video");
  });

  it("keeps the progress through a reload", async () => {
    await page.reload();
    await firstFrame();
    await waitForColour("start screen after the reload", at.startPill, kPink, { seconds: kSplashSeconds + 10 });
    await shot("08-after-reload");
    assert.equal(await stored("Level"), "7");
    assert.equal(await stored("Coins"), "135");
  });

  it("keeps the game inside a notched phone's safe area", async (t) => {
    const cdp = await page.context().newCDPSession(page);
    try {
      await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
    } catch {
      t.skip("this Chromium cannot pretend to have a notch");
      return;
    }
    await page.waitForTimeout(500);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      const r = c.getBoundingClientRect();
      return { top: r.top, height: r.height, pixels: c.height, scrolls: document.documentElement.scrollHeight };
    });
    await shot("09-safe-area");
    assert.deepEqual(canvas, { top: 47, height: 844 - 47 - 34, pixels: (844 - 47 - 34) * 3, scrolls: 844 });
  });

  it("pressed each button once per tap and warned once about the damaged value", async () => {
    assert.equal(await page.evaluate(() => window.mouseDowns), 0, "no emulated mouse press after a touch");
    const damaged = warnings.filter((w) => w.includes(key("Coins")));
    assert.equal(damaged.length, 1, `one warning about the damaged coins: ${JSON.stringify(warnings)}`);
    const others = warnings.filter((w) => !w.includes(key("Coins")) && !browserNotice(w));
    assert.deepEqual(others, [], "no other warnings or errors on the page");
  });
});
