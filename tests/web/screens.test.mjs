// The page on phones of different shapes: the whole screen used, the controls inside the safe
// area, a card that asks to turn a phone held on its side; storage the browser refuses; and a
// browser without WebGL, which is told plainly that the game needs it. Screenshots go to out/.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";

import {
  at,
  browserNotice,
  colourAt,
  drawnAt,
  firstFrame,
  kPink,
  kSplashSeconds,
  kWhite,
  kMiddle,
  key,
  launch,
  near,
  openSeedPage,
  phoneContext,
  phones,
  place,
  shot,
  tap,
  url,
  waitForColour,
} from "./phone.mjs";

const kLetterbox = [18, 17, 24]; // what the desktop window shows beside the canvas
const kLevelNumber = [130, 910, 950, 1020]; // the start card's "LEVEL n" label, x0 y0 x1 y1

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

async function openGame(viewport, prepare) {
  const context = await phoneContext(browser, viewport);
  const page = await context.newPage();
  const warnings = [];
  page.on("console", (m) => {
    if ((m.type() === "warning" || m.type() === "error") && !browserNotice(m.text())) warnings.push(m.text());
  });
  if (prepare) await prepare(page);
  await page.goto(url);
  await firstFrame(page);
  return { context, page, warnings };
}

async function seedLevel(page, level, coins) {
  await openSeedPage(page);
  await page.evaluate(
    ([k, l, c, v]) => {
      localStorage.clear();
      localStorage.setItem(k, String(l));
      localStorage.setItem(c, String(v));
    },
    [key("Level"), level, key("Coins"), coins],
  );
}

// The start card's level label as drawn, for comparing what two pages read from storage.
async function levelLabel(page) {
  const [x0, y0, x1, y1] = kLevelNumber;
  const a = (await place(page, [x0, y1, kMiddle])).page;
  const b = (await place(page, [x1, y0, kMiddle])).page;
  return page.screenshot({ clip: { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y } });
}

// Every control the screen reader's layer lays over the canvas, by role, with its size in CSS pixels.
const controlSizes = (page) =>
  page.evaluate(() => [...document.querySelectorAll("#controls button")].map((b) => [b.dataset.role, b.getBoundingClientRect().width, b.getBoundingClientRect().height]));

async function pressControl(page, role) {
  const box = await page.locator(`#controls button[data-role="${role}"]`).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

describe("a fingertip on the smallest phone", () => {
  it("can hit every control: each is at least 44 x 44 CSS px at 360 x 800", async () => {
    const { context, page } = await openGame(phones.small);
    const small = [];
    const measure = async (screen) => {
      const sizes = await controlSizes(page);
      assert.ok(sizes.length > 0, `${screen}: no controls`);
      for (const [role, w, h] of sizes) if (w < 44 || h < 44) small.push(`${screen}: ${role} ${w.toFixed(1)} x ${h.toFixed(1)}`);
    };
    await page.locator('#controls button[data-role="settings"]').waitFor({ timeout: 30000 });
    await measure("start screen");
    await pressControl(page, "settings");
    await page.locator('#controls button[data-role="close"]').waitFor({ timeout: 10000 });
    await measure("settings");
    await shot(page, "targets-settings");
    await pressControl(page, "close");
    await page.locator('#controls button[data-role="close"]').waitFor({ state: "detached", timeout: 10000 });
    await pressControl(page, "start");
    await page.locator('#controls button[data-role="top"]').waitFor({ timeout: 30000 });
    await measure("chat");
    await context.close();
    assert.deepEqual(small, [], "controls smaller than a fingertip");
  });
});

describe("the page on a phone's screen", () => {
  for (const [name, viewport] of Object.entries({ portrait: phones.portrait, small: phones.small })) {
    it(`fills the whole ${viewport.width} x ${viewport.height} screen and keeps the controls inside it`, async () => {
      const { context, page } = await openGame(viewport);
      await waitForColour(page, "start screen", at.startPill, kPink, { seconds: kSplashSeconds + 10 });
      const canvas = await page.evaluate(() => document.getElementById("canvas").getBoundingClientRect().toJSON());
      assert.deepEqual([canvas.width, canvas.height], [viewport.width, viewport.height], "the canvas covers the screen");
      // The rows at the very top and bottom are the stage under the start screen's shade.
      const h = viewport.height * 3;
      for (const y of [2, h - 3]) {
        const seen = await drawnAt(page, { x: viewport.width * 1.5, y });
        assert.ok(!near(seen, kLetterbox, 4), `a bar at row ${y}: ${seen}`);
      }
      await shot(page, `screen-${viewport.width}x${viewport.height}`);

      // A notch and a home bar: the canvas still covers all of it, the controls move clear.
      const cdp = await context.newCDPSession(page);
      await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
      await page.waitForFunction(() => window.twoRepliesSafeArea[0] === 47 * 3, null, { timeout: 3000 });
      await page.waitForTimeout(300);
      const pill = await place(page, at.startPill);
      assert.ok(pill.page.y > 47 && pill.page.y < viewport.height - 34, `the start control at ${pill.page.y}`);
      assert.ok(near(await colourAt(page, at.startPill), kPink), "drawn where it is placed");
      const top = await drawnAt(page, { x: viewport.width * 1.5, y: 2 });
      assert.ok(!near(top, kLetterbox, 4), `the notch's strip is drawn too: ${top}`);
      await shot(page, `screen-${viewport.width}x${viewport.height}-notch`);
      await context.close();
    });
  }

  it("asks to turn a phone held on its side", async () => {
    const { context, page } = await openGame(phones.landscape);
    assert.equal(await page.locator("#turn").isVisible(), true);
    assert.match(await page.locator("#turn").textContent(), /Turn your phone upright/);
    await shot(page, "screen-844x390");
    await page.setViewportSize(phones.portrait);
    assert.equal(await page.locator("#turn").isVisible(), false, "gone once upright");
    await context.close();
  });
});

describe("storage the browser refuses", () => {
  it("reads the progress it holds, says once that it cannot save, and the game plays", async () => {
    const refuseWrites = async (page) => {
      await seedLevel(page, 6, 300);
      // Full: every write is refused, reading still works.
      await page.context().addInitScript(() => {
        if (location.pathname.endsWith("/seed")) return;
        Storage.prototype.setItem = function () {
          throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
        };
      });
    };
    const full = await openGame(phones.portrait, refuseWrites);
    const notice = full.page.locator("#notice");
    await notice.waitFor({ state: "visible", timeout: 5000 });
    assert.equal(await notice.textContent(), "Progress can't be saved in this browser");
    await waitForColour(full.page, "start screen", at.startPill, kPink, { seconds: kSplashSeconds + 10 });
    await shot(full.page, "storage-full");
    const shownFull = await levelLabel(full.page);

    const kept = await openGame(phones.portrait, (page) => seedLevel(page, 6, 300));
    await waitForColour(kept.page, "start screen", at.startPill, kPink, { seconds: kSplashSeconds + 10 });
    const shownKept = await levelLabel(kept.page);
    const fresh = await openGame(phones.portrait, (page) => seedLevel(page, 0, 0));
    await waitForColour(fresh.page, "start screen", at.startPill, kPink, { seconds: kSplashSeconds + 10 });
    const shownFresh = await levelLabel(fresh.page);
    assert.ok(shownFull.equals(shownKept), "the stored level is shown although nothing can be saved");
    assert.ok(!shownFull.equals(shownFresh), "and it is not the first level's");

    await tap(full.page, at.start);
    await waitForColour(full.page, "answers", at.leftEdge, kWhite, { seconds: 15 });
    assert.equal(await notice.isVisible(), true, "one notice, up until the player taps it");
    await notice.tap();
    assert.equal(await notice.isHidden(), true);
    const refused = full.warnings.filter((w) => w.includes("localStorage"));
    assert.equal(refused.length, 1, `one warning: ${JSON.stringify(full.warnings)}`);
    for (const { context } of [full, kept, fresh]) await context.close();
  });

  it("stores what it held as soon as the browser has room again, at the latest when the page is hidden", async () => {
    const fillsUp = async (page) => {
      await seedLevel(page, 6, 300);
      await page.context().addInitScript(() => {
        if (location.pathname.endsWith("/seed")) return;
        window.storageFull = true;
        const setItem = Storage.prototype.setItem;
        Storage.prototype.setItem = function (name, value) {
          if (window.storageFull) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
          return setItem.call(this, name, value);
        };
      });
    };
    const game = await openGame(phones.portrait, fillsUp);
    await waitForColour(game.page, "start screen", at.startPill, kPink, { seconds: kSplashSeconds + 10 });
    const stored = () => game.page.evaluate(() => localStorage.getItem("two-replies.EverPlayed"));
    assert.equal(await stored(), null, "its first launch was refused");
    // Room again, then the page hidden as a closing tab hides it (a Playwright page is never hidden itself).
    await game.page.evaluate(() => {
      window.storageFull = false;
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    assert.equal(await stored(), "1");
    assert.equal(await game.page.evaluate(() => localStorage.getItem("two-replies.Level")), "6");
    const refused = game.warnings.filter((w) => w.startsWith("warning:") && w.includes("localStorage"));
    assert.equal(refused.length, 1, `one warning: ${JSON.stringify(game.warnings)}`);
    await game.context.close();
  });
});

describe("a browser without WebGL", () => {
  let flat;
  before(async () => {
    flat = await launch(["--disable-webgl", "--disable-webgl2", "--disable-3d-apis"]);
  });
  after(async () => {
    await flat?.close();
  });

  // The page looks before it fetches anything: no byte of the game is downloaded for nothing.
  it("says plainly that the game needs WebGL, fetches none of it, and does not start it", async () => {
    const context = await phoneContext(flat);
    const page = await context.newPage();
    const fetched = [];
    page.on("request", (request) => fetched.push(request.url()));
    await page.goto(url);
    assert.equal(await page.evaluate(() => document.createElement("canvas").getContext("webgl")), null, "WebGL is off");
    await page.locator("#status", { hasText: "needs WebGL" }).waitFor({ timeout: 20000 });
    await page.waitForLoadState("load");
    assert.equal(await page.locator("#retry").isVisible(), false, "trying again cannot help");
    assert.equal(await page.locator("#bar").isVisible(), false, "no bar stands beside the message");
    assert.deepEqual(fetched.filter((u) => /\.(wasm|data)$/.test(u)), [], "none of the game's files");
    assert.equal(await page.evaluate(() => window.Module), undefined, "the game never started");
    await shot(page, "no-webgl");
    await context.close();
  });
});
