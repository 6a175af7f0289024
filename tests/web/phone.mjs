// What the browser tests share: Debian's Chromium as a phone, and where the game's logical points
// land on its screen. TWO_REPLIES_URL names the served page (tests/web/run sets it).
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync } from "node:fs";
import { inflateSync } from "node:zlib";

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

// Sound only after a gesture, as on a phone; extra switches (say, no WebGL) come after. The
// canvas is composited on the GPU (SwiftShader's, here) as a phone does: headless Chromium
// otherwise composites in software and reads the whole canvas back on the page's thread after
// every frame drawn, 25 to 40 ms at 4x CPU slowdown that no phone spends.
export function chromiumArgs(extraArgs = []) {
  const gpu = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--enable-gpu-compositing"];
  const args = ["--autoplay-policy=document-user-activation-required", ...gpu, ...extraArgs];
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

// Reads drawn pixels right after a frame that drew, before the browser clears its buffer (after
// a frame that drew nothing, the buffer is the cleared one the compositor handed back). A
// screenshot would do too, but each stalls the page long enough to slow the game clock. A read
// that no frame answers within 3 s (a screen that stands still) gives no colour, [-1, -1, -1].
export async function watchFrames(page) {
  await page.evaluate(() => {
    const pending = [];
    const drawn = Module.postMainLoop;
    const gl = GL.currentContext.GLctx;
    let drew = false;
    for (const name of ["clear", "drawArrays", "drawElements"]) {
      const call = gl[name].bind(gl);
      gl[name] = (...args) => {
        drew = true;
        return call(...args);
      };
    }
    window.framesDrawn = 0;
    Module.postMainLoop = () => {
      drawn();
      ++window.framesDrawn;
      if (!drew) return;
      drew = false;
      const rgba = new Uint8Array(4);
      for (const { x, y, resolve } of pending.splice(0)) {
        gl.readPixels(x, gl.drawingBufferHeight - 1 - y, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
        resolve([rgba[0], rgba[1], rgba[2]]);
      }
    };
    window.drawnColour = (x, y) =>
      new Promise((resolve) => {
        const read = { x, y, resolve };
        pending.push(read);
        setTimeout(() => {
          const at = pending.indexOf(read);
          if (at >= 0) pending.splice(at, 1), resolve([-1, -1, -1]);
        }, 3000);
      });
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

// A screenshot's pixels: Chromium writes 8-bit RGB or RGBA, not interlaced.
export function decodePng(png) {
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  const channels = { 2: 3, 6: 4 }[png[25]];
  if (png[24] !== 8 || !channels || png[28] !== 0) throw new Error("decodePng: not an 8-bit RGB(A) PNG");
  const parts = [];
  for (let at = 8; at < png.length; ) {
    const length = png.readUInt32BE(at);
    if (png.toString("latin1", at + 4, at + 8) === "IDAT") parts.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(parts));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0;
      const b = up[i];
      const c = i >= channels ? up[i - channels] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      out[i] = line[i] + [0, a, b, (a + b) >> 1, paeth][filter];
    }
  }
  return { width, height, at: (x, y) => [...pixels.subarray((y * width + x) * channels, (y * width + x) * channels + 3)] };
}

// The share of a canvas rectangle's pixels ([x0, y0, x1, y1], logical, y up) in a screenshot that
// pass each test, by name.
export async function shares(page, shotPixels, [x0, y0, x1, y1], tests) {
  const ratio = shotPixels.width / (await page.evaluate(() => innerWidth));
  const a = (await place(page, [x0, y1])).page;
  const b = (await place(page, [x1, y0])).page;
  const counts = Object.fromEntries(Object.keys(tests).map((name) => [name, 0]));
  let all = 0;
  for (let y = Math.round(a.y * ratio); y < Math.round(b.y * ratio); ++y)
    for (let x = Math.round(a.x * ratio); x < Math.round(b.x * ratio); ++x, ++all) {
      const rgb = shotPixels.at(x, y);
      for (const [name, test] of Object.entries(tests)) if (test(rgb)) ++counts[name];
    }
  return Object.fromEntries(Object.entries(counts).map(([name, n]) => [name, n / Math.max(all, 1)]));
}

const luma = ([r, g, b]) => 0.299 * r + 0.587 * g + 0.114 * b;
// Where the start screen's words and the header's pictures are drawn (scenes/SampleScene.cpp), and
// what each shows when drawn: white letters on the pink pill, the title's dark ink on the white
// card, the red of the heart, the black and white of the flag, the gold of the coin.
export const startScreenParts = {
  pill: { rect: [290, 590, 790, 670], tests: { letters: (c) => luma(c) > 220, pink: (c) => near(c, kPink, 30) }, least: { letters: 0.08, pink: 0.3 } },
  title: { rect: [130, 750, 950, 880], tests: { ink: (c) => luma(c) < 90 }, least: { ink: 0.05 } },
  // The header lies under the start screen's shade, which darkens it.
  heart: { rect: [482, 1662, 538, 1716], tests: { red: ([r, g, b]) => r > 120 && r > 2.5 * g && r > 2.5 * b }, least: { red: 0.15 } },
  flag: {
    rect: [964, 1662, 1020, 1716],
    tests: { white: (c) => luma(c) > 120 && Math.max(...c) - Math.min(...c) < 20, black: (c) => Math.max(...c) < 60 },
    least: { white: 0.06, black: 0.05 },
  },
};

// What of the start screen is missing from a screenshot of it, as "part: what" (none: all shown).
export async function missingFromStartScreen(page, name) {
  const path = `${out}${name}.png`;
  await page.screenshot({ path });
  const pixels = decodePng(readFileSync(path));
  const missing = [];
  for (const [part, { rect, tests, least }] of Object.entries(startScreenParts)) {
    const seen = await shares(page, pixels, rect, tests);
    for (const [what, share] of Object.entries(seen))
      if (share < least[what]) missing.push(`${part}: ${what} ${(share * 100).toFixed(1)} % (at least ${least[what] * 100} %)`);
  }
  return missing;
}
