// What the browser tests share: Debian's Chromium as a phone, and where the game's logical points
// land on its screen. TWO_REPLIES_URL names the served page (tests/web/run sets it).
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";

import { chromium } from "playwright-core";

export const url = process.env.TWO_REPLIES_URL ?? "http://localhost:8080/";
export const out = new URL("out/", import.meta.url).pathname;
mkdirSync(out, { recursive: true });
export const key = (name) => "two-replies." + name; // how the page's store names a setting

// The UI's logical canvas; y counts up from the bottom.
export const kCanvas = { w: 1080, h: 1920 };
export const at = {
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
export const kPink = [204, 34, 98]; // the palette's (platform/Palette.h)
export const kWhite = [255, 255, 255];
export const kOrange = [190, 80, 0];
export const kViolet = [84, 48, 206];
export const kSplash = [108, 76, 232];
export const kSplashSeconds = 3;
export const kReplySeconds = 6; // each reply comes this long after a press
export const kOpeningGap = 1; // between the opening's lines, each of which offers the answers again

export const phones = {
  portrait: { width: 390, height: 844 },
  small: { width: 360, height: 800 },
  landscape: { width: 844, height: 390 },
};

export function chromiumPath() {
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("Debian's chromium is not on PATH (apt-get install chromium)");
  }
}

// Sound only after a gesture, as on a phone; extra switches (say, no WebGL) come after.
export function chromiumArgs(extraArgs = []) {
  const args = ["--autoplay-policy=document-user-activation-required", ...extraArgs];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return args;
}

export function launch(extraArgs = []) {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs(extraArgs) });
}

// options: more of the context's options (reducedMotion, ...).
export function phoneContext(browser, viewport = phones.portrait, options = {}) {
  return browser.newContext({ viewport, deviceScaleFactor: 3, hasTouch: true, isMobile: true, ...options });
}

// Where a logical point lands in the canvas's pixels and on the page, the way the window fits the
// canvas into the safe area of its drawable.
export async function place(page, [x, y]) {
  const c = await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const r = canvas.getBoundingClientRect();
    const [top, right, bottom, left] = window.twoRepliesSafeArea;
    return { left: r.left, top: r.top, w: canvas.width, h: canvas.height, ratio: canvas.width / r.width, safe: { top, right, bottom, left } };
  });
  const safeW = c.w - c.safe.left - c.safe.right;
  const safeH = c.h - c.safe.top - c.safe.bottom;
  const scale = Math.min(safeW / kCanvas.w, safeH / kCanvas.h);
  const areaX = c.safe.left + Math.trunc((safeW - Math.round(kCanvas.w * scale)) / 2);
  const areaY = c.safe.top + Math.trunc((safeH - Math.round(kCanvas.h * scale)) / 2);
  const pixel = { x: Math.round(areaX + x * scale), y: Math.round(areaY + (kCanvas.h - y) * scale) };
  return { pixel, page: { x: c.left + pixel.x / c.ratio, y: c.top + pixel.y / c.ratio } };
}

// Reads drawn pixels right after a frame, before the browser clears its buffer. A screenshot
// would do too, but each stalls the page long enough to slow the game clock.
export async function watchFrames(page) {
  await page.evaluate(() => {
    const pending = [];
    const drawn = Module.postMainLoop;
    window.framesDrawn = 0;
    Module.postMainLoop = () => {
      drawn();
      ++window.framesDrawn;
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

export async function drawnAt(page, pixel) {
  return page.evaluate(({ x, y }) => window.drawnColour(x, y), pixel);
}

export async function colourAt(page, point) {
  const { pixel } = await place(page, point);
  return drawnAt(page, pixel);
}

export const near = (a, b, tolerance = 12) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);

export async function shot(page, name) {
  await page.screenshot({ path: `${out}${name}.png` });
}

export async function waitForColour(page, what, point, colour, { shown = true, seconds = 20 } = {}) {
  const deadline = Date.now() + seconds * 1000;
  let seen;
  for (;;) {
    seen = await colourAt(page, point);
    if (near(seen, colour) === shown) return;
    if (Date.now() > deadline) break;
    await page.waitForTimeout(100);
  }
  await shot(page, `failed-${what}`);
  throw new Error(`${what}: ${shown ? "never showed" : "never went"} within ${seconds} s (last colour ${seen})`);
}

// Both answer buttons, back with the next reply.
export async function waitForAnswers(page, seconds) {
  await waitForColour(page, "left answer", at.leftEdge, kWhite, { seconds });
  await waitForColour(page, "right answer", at.rightEdge, kWhite, { seconds: 1 });
}

export async function tap(page, point) {
  const { page: p } = await place(page, point);
  await page.touchscreen.tap(p.x, p.y);
}

export async function firstFrame(page, timeout = 60000) {
  await page.waitForFunction(() => window.twoRepliesFirstFrameMs !== undefined, null, { timeout });
  await watchFrames(page);
  return page.evaluate(() => window.twoRepliesFirstFrameMs);
}

// A page on the game's origin that is not the game, to seed or inspect its storage first.
export async function openSeedPage(page) {
  const seed = new URL("seed", url).href;
  await page.route(seed, (route) => route.fulfill({ contentType: "text/html", body: '<link rel="icon" href="data:,">' }));
  await page.goto(seed);
}

// What the browser itself says about SDL's audio node and about the screenshots read back.
export function browserNotice(text) {
  return text.includes("ScriptProcessorNode is deprecated") || /GL Driver Message .*ReadPixels/.test(text);
}
