// The player switches to another tab while a reply is on its way, and back: the page really goes
// hidden (a second tab in front, in a Chromium with no Playwright session on the page; see
// devtools.mjs), the sound stops, no frame runs, and the time away does not count as play time.
// Nothing needs saving on the way out: the store writes each value when it is set.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";

import { launchDevTools } from "./devtools.mjs";
import {
  at,
  colourAt,
  firstFrame,
  kOpeningGap,
  kPink,
  kReplySeconds,
  kSplashSeconds,
  kWhite,
  near,
  phones,
  shot,
  tap,
  url,
  waitForAnswers,
  waitForColour,
} from "./phone.mjs";

const kAwaySeconds = kReplySeconds + 2;

let browser;
let page;

const state = () => page.read("JSON.stringify({ shown: document.visibilityState, changes: window.visibilityChanges, sound: Module.SDL2?.audioContext?.state, frames: window.framesDrawn })").then(JSON.parse);

async function until(what, expression, seconds = 5) {
  for (const deadline = Date.now() + seconds * 1000; !(await page.read(expression)); await page.waitForTimeout(100))
    assert.ok(Date.now() < deadline, `${what}: never within ${seconds} s`);
}

describe("a tab the player leaves", () => {
  before(async () => {
    browser = await launchDevTools(phones.portrait);
    page = browser.page;
    await page.addInitScript(() => {
      window.visibilityChanges = [];
      document.addEventListener("visibilitychange", () => window.visibilityChanges.push(document.visibilityState));
    });
    await page.goto(url);
    await firstFrame(page);
    await waitForColour(page, "start screen", at.startPill, kPink, { seconds: kSplashSeconds + 10 });
    await tap(page, at.start);
    await until("sound after the first touch", "Module.SDL2?.audioContext?.state === 'running'");
    await waitForAnswers(page, 15);
    await page.waitForTimeout((kOpeningGap + 0.5) * 1000);
  });

  after(async () => {
    await browser?.close();
  });

  it("stops the sound and the game clock while hidden and goes on where it was", async () => {
    await tap(page, at.right);
    const pressed = Date.now();
    await waitForColour(page, "answers gone after the press", at.leftEdge, kWhite, { shown: false, seconds: 2 });
    const played = Date.now() - pressed; // of the reply's wait, before the player left

    await page.hide();
    const left = await state();
    assert.equal(left.shown, "hidden", "a tab behind another is hidden");
    assert.deepEqual(left.changes, ["hidden"]);
    await until("sound paused while hidden", "Module.SDL2.audioContext.state === 'suspended'");
    await page.waitForTimeout(kAwaySeconds * 1000);
    const away = await state();
    assert.equal(away.frames, left.frames, "no frame runs while hidden");
    assert.equal(away.sound, "suspended");

    await page.show();
    const back = Date.now();
    assert.deepEqual((await state()).changes, ["hidden", "visible"]);
    await until("sound again once shown", "Module.SDL2.audioContext.state === 'running'");
    assert.ok(!near(await colourAt(page, at.leftEdge), kWhite), `the reply waited while the tab was hidden ${kAwaySeconds} s`);
    await shot(page, "hidden-back");
    await waitForAnswers(page, kReplySeconds + 5);
    const rest = (Date.now() - back) / 1000;
    const owed = kReplySeconds - played / 1000;
    console.log(`reply ${rest.toFixed(2)} s after coming back (${owed.toFixed(2)} s of its wait left)`);
    assert.ok(rest > owed - 0.5, `the reply came ${rest.toFixed(2)} s after coming back, with ${owed.toFixed(2)} s of its wait left`);
  });
});
