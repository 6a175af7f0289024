// Plays the browser build as a player on a phone would: Debian's Chromium at a phone's viewport,
// touch only, sound held back until a gesture. Seeded at level 6, it wins it (by the way to a win its
// file has today, level-map.mjs),
// takes the rewarded video, and checks that the progress is still there after the page is
// reloaded. Screenshots go to out/.
//
// TWO_REPLIES_URL names the served page (tests/web/run serves build/web and sets it).
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";

import {
  at,
  browserNotice,
  firstFrame as shown,
  kOpeningGap,
  kOrange,
  kPink,
  kReplySeconds,
  kSplashSeconds,
  kViolet,
  kWhite,
  key,
  launch,
  openSeedPage,
  phoneContext,
  shot as screenshot,
  tap as touch,
  url,
  waitForAnswers as waitForBoth,
  waitForColour as waitFor,
} from "./phone.mjs";
import { readLevel } from "./level-map.mjs";

const kWinningSides = readLevel().path.map((step) => step.side);

const kWinSeconds = 9; // the win screen, after the last press

let browser;
let page;
const warnings = [];

const shot = (name) => screenshot(page, name);
const tap = (point) => touch(page, point);
const firstFrame = () => shown(page);
const waitForColour = (what, point, colour, options) => waitFor(page, what, point, colour, options);

async function stored(name) {
  return page.evaluate((k) => localStorage.getItem(k), key(name));
}

// One answer: the buttons go at the press and come back with the next reply.
async function answer(side) {
  await tap(at[side]);
  await waitForColour(`${side} answer hidden after the press`, at[`${side}Edge`], kWhite, { shown: false, seconds: 2 });
}

const waitForAnswers = (seconds) => waitForBoth(page, seconds);

describe("the browser build on a phone", () => {
  before(async () => {
    browser = await launch();
    const context = await phoneContext(browser);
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
    page.on("pageerror", (e) => {
      warnings.push("page error: " + e.message);
      console.log("page error: " + e.message);
    });
    // Seeded on the same origin before the game first loads: the geography quiz, and a damaged
    // coin count that the store must warn about once and read as none.
    await openSeedPage(page);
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

  // Chromium runs with the policy that holds sound back until the page gets a gesture. Playwright
  // evaluates its scripts as if the user had acted, so this page is read through the DevTools
  // protocol alone until the touch, and it checks that it never had a gesture before.
  it("holds the sound back until the first touch", async () => {
    const context = await phoneContext(browser);
    const quiet = await context.newPage();
    const cdp = await context.newCDPSession(quiet);
    const read = async (expression) =>
      (await cdp.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true })).result.value;
    const until = async (expression) => {
      for (const deadline = Date.now() + 15000; !(await read(expression)); await quiet.waitForTimeout(100))
        assert.ok(Date.now() < deadline, `never: ${expression}`);
    };
    await quiet.goto(url);
    await until("window.Module?.SDL2?.audioContext !== undefined");
    await quiet.waitForTimeout(500);
    assert.equal(await read("navigator.userActivation.hasBeenActive"), false, "no gesture yet");
    assert.equal(await read("Module.SDL2.audioContext.state"), "suspended", "no sound before a touch");
    await quiet.touchscreen.tap(195, 422);
    await until("Module.SDL2.audioContext.state === 'running'");
    await context.close();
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
    await answer(kWinningSides[0]);
    await waitForAnswers(kReplySeconds + 5);
    await answer(kWinningSides[1]);
  });

  it("wins the level by touch", async () => {
    for (const side of kWinningSides.slice(2)) {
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

  it("pressed each button once per tap and warned once about the damaged value", async () => {
    assert.equal(await page.evaluate(() => window.mouseDowns), 0, "no emulated mouse press after a touch");
    const damaged = warnings.filter((w) => w.includes(key("Coins")));
    assert.equal(damaged.length, 1, `one warning about the damaged coins: ${JSON.stringify(warnings)}`);
    const others = warnings.filter((w) => !w.includes(key("Coins")) && !browserNotice(w));
    assert.deepEqual(others, [], "no other warnings or errors on the page");
  });
});
