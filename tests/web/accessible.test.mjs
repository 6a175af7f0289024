// The page as a screen reader meets it: Debian's Chromium at a phone's viewport, and nothing
// pressed but the page's own buttons, found by role and accessible name and activated as
// VoiceOver and TalkBack do (a click on the element). Seeded at level 6, it wins it by the words its
// file has today (level-map.mjs), checking that the live region gains each bubble as it arrives.
//
// TWO_REPLIES_URL names the served page (tests/web/run serves build/web and sets it).
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";

import { plain, readLevel } from "./level-map.mjs";
import { launch, phoneContext, phones } from "./phone.mjs";

const url = process.env.TWO_REPLIES_URL ?? "http://localhost:8080/";
const key = (name) => "two-replies." + name;

// Level 6's winning answers, and each reply that follows one.
const kLevel = readLevel();

let browser;
let page;

const said = () => page.evaluate(() => [...document.querySelectorAll("#said p")].map((p) => p.textContent));

async function press(name, seconds = 20) {
  const button = page.getByRole("button", { name, exact: typeof name === "string" });
  await button.waitFor({ state: "attached", timeout: seconds * 1000 });
  await button.dispatchEvent("click");
}

async function hear(text, seconds = 15) {
  await page.waitForFunction(
    (t) => [...document.querySelectorAll("#said p")].some((p) => p.textContent.includes(t)),
    text,
    { timeout: seconds * 1000 },
  );
}

describe("the page for screen readers", () => {
  before(async () => {
    browser = await launch();
    const context = await phoneContext(browser, phones.portrait, { reducedMotion: "reduce" });
    page = await context.newPage();
    const seed = new URL("seed", url).href;
    await page.route(seed, (route) => route.fulfill({ contentType: "text/html", body: "<title>seed</title>" }));
    await page.goto(seed);
    await page.evaluate((level) => {
      localStorage.clear();
      localStorage.setItem(level, "6");
    }, key("Level"));
  });

  after(async () => {
    await browser?.close();
  });

  it("names the page, its language and the canvas", async () => {
    await page.goto(url);
    assert.equal(await page.title(), "Two Replies");
    assert.equal(await page.getAttribute("html", "lang"), "en");
    assert.match(await page.getByRole("img").getAttribute("aria-label"), /Two Replies/);
    assert.equal(await page.getByRole("log").getAttribute("aria-live"), "polite");
  });

  it("starts reduced motion from the browser's preference", async () => {
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), key("ReducedMotion")), "1");
  });

  it("wins the level through its buttons alone, each bubble in the live region", async () => {
    await press(/TAP TO START/);
    await hear(kLevel.correspondent + ": ");
    for (const { label, her, him } of kLevel.path) {
      await press(plain(label));
      await hear("You: " + plain(her));
      await hear(kLevel.correspondent + ": " + plain(him));
    }
    await hear("Level complete. 45 coins.");
    await press("Continue", 10);
    await hear("Level 7.");
    const lines = await said();
    const bubbles = lines.filter((l) => l.startsWith("You: ") || l.startsWith(kLevel.correspondent + ": "));
    const opening = 1;  // at least one bubble of his before the first answer
    assert.ok(bubbles.length >= opening + 2 * kLevel.path.length, `the live region kept every bubble: ${JSON.stringify(lines)}`);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), key("Level")), "7");
  });
});
