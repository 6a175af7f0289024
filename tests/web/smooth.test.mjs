// A played level on a slow phone: at 4x CPU slowdown, from the tap on the start screen to the win
// screen, no task of the page's main thread takes over 50 ms (the browser's long tasks), so no
// touch waits for a frame. Played by touch on the controls the page lays over the canvas; nothing
// reads the game's pixels, which would stall its frames.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";

import { plain, readLevel } from "./level-map.mjs";
import { key, launch, openSeedPage, phoneContext, url } from "./phone.mjs";

const kSlowdown = 4;
const kLongestMs = 50;
// Level 6's winning answers, as its buttons name them.
const kAnswers = readLevel().path.map((step) => plain(step.label));

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// A control by its role or, for an answer, by its words.
async function tapControl(page, selector, seconds = 30) {
  const button = page.locator(`#controls button${selector}`);
  await button.waitFor({ state: "attached", timeout: seconds * 1000 });
  const box = await button.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await button.waitFor({ state: "detached", timeout: seconds * 1000 });
}

describe("a played level on a slow phone", () => {
  it(`has no task over ${kLongestMs} ms at ${kSlowdown}x CPU slowdown`, async () => {
    const context = await phoneContext(browser);
    await context.addInitScript(() => {
      window.longTasks = [];
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.longTasks.push({ at: Math.round(e.startTime), ms: Math.round(e.duration) });
      }).observe({ type: "longtask", buffered: true });
    });
    const page = await context.newPage();
    await openSeedPage(page);
    await page.evaluate((level) => {
      localStorage.clear();
      localStorage.setItem(level, "6");
    }, key("Level"));
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: kSlowdown });
    await page.goto(url);

    await page.locator('#controls button[data-role="start"]').waitFor({ state: "attached", timeout: 60000 });
    const started = await page.evaluate(() => performance.now());
    await tapControl(page, '[data-role="start"]');
    for (const answer of kAnswers) await tapControl(page, `:text-is(${JSON.stringify(answer)})`);
    await page.locator('#controls button[data-role="next"]').waitFor({ state: "attached", timeout: 30000 });
    const { longTasks, ended } = await page.evaluate(() => ({ longTasks: window.longTasks, ended: performance.now() }));
    await context.close();

    const played = longTasks.filter((t) => t.at >= started);
    console.log(`played ${Math.round((ended - started) / 1000)} s at ${kSlowdown}x: long tasks ${JSON.stringify(played)}; before, at start-up: ${JSON.stringify(longTasks.filter((t) => t.at < started))}`);
    assert.deepEqual(played.filter((t) => t.ms > kLongestMs), [], `tasks over ${kLongestMs} ms while the level was played`);
  });
});
