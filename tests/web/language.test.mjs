// A language's files come only with the language: a first visit in English sends nothing of the
// other languages, not even to the offline copy; choosing one in the settings fetches its file and
// shows its words; a download that fails keeps the language shown, with one notice. Screenshots go
// to out/ (language-*.png).
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";

import { firstFrame, launch, phoneContext, shot, url } from "./phone.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const isLanguageFile = (name) => /\/language-[^/]*\.data$/.test(name);

// The layer's buttons are made again when the game's words change (a language file arriving), so a
// button found may be gone a moment later: it is looked up again until it stands still.
async function pressControl(page, role) {
  const button = page.locator(`#controls button[data-role="${role}"]`);
  for (let tries = 0; tries < 50; ++tries) {
    await button.waitFor({ state: "visible", timeout: 10000 });
    const box = await button.boundingBox();
    if (box) return page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  }
  throw new Error(`the ${role} button never stood still`);
}

// The accessible names of the page's buttons: the words the game shows on its controls.
const buttonNames = (page) =>
  page.evaluate(() => [...document.querySelectorAll("#controls button")].map((b) => b.getAttribute("aria-label") ?? b.textContent));

async function waitForButton(page, pattern, seconds = 20) {
  await page.waitForFunction(
    (source) => [...document.querySelectorAll("#controls button")].some((b) => new RegExp(source).test(b.getAttribute("aria-label") ?? b.textContent)),
    pattern.source,
    { timeout: seconds * 1000 },
  );
}

describe("a language's files", () => {
  it("are not sent on a first visit in English, nor kept for offline play", async () => {
    const context = await phoneContext(browser, undefined, { locale: "en-US" });
    const requested = [];
    context.on("request", (request) => requested.push(request.url()));
    const page = await context.newPage();
    await page.goto(url);
    await firstFrame(page);
    // Everything the visit fetches: the late files, then the offline copy.
    await page.waitForFunction(() => window.twoRepliesFiles?.[3] === 1, null, { timeout: 60000 });
    const cached = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      if (registration.installing || registration.waiting || !registration.active)
        await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true }));
      const names = [];
      for (const name of await caches.keys()) for (const request of await (await caches.open(name)).keys()) names.push(request.url);
      return names;
    });
    const wire = await page.evaluate(() =>
      [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")].map((e) => [e.name, e.transferSize]),
    );
    const files = JSON.parse(await page.locator("#files").textContent());
    await context.close();

    const offered = Object.keys(files).filter((name) => name.startsWith("language-"));
    assert.ok(offered.length >= 4, `the page offers each translation's file: ${offered}`);
    const sent = wire.reduce((sum, [, bytes]) => sum + bytes, 0);
    console.log(`first visit in English: ${wire.length} requests from the page, ${sent} bytes on the wire`);
    assert.deepEqual(requested.filter(isLanguageFile), [], "no language's file fetched");
    assert.ok(cached.length > 5, `the offline copy was made: ${cached.length} files`);
    assert.deepEqual(cached.filter(isLanguageFile), [], "no language's file in the offline copy");
  });

  it("comes when the language is chosen in the settings, its words shown; a failed one keeps the language", async () => {
    // Without the offline copy, whose fetches the refusal below would not see.
    const context = await phoneContext(browser, undefined, { locale: "en-US", serviceWorkers: "block" });
    const page = await context.newPage();
    const requested = [];
    page.on("request", (request) => requested.push(request.url()));
    await page.route(/\/language-de\.[0-9a-f]+\.data$/, (route) => route.abort("internetdisconnected"));
    await page.goto(url);
    await firstFrame(page);
    await waitForButton(page, /TAP TO START/, 30);
    assert.deepEqual(requested.filter(isLanguageFile), []);

    await pressControl(page, "settings");
    await page.locator('#controls button[data-role="language"]').waitFor({ timeout: 10000 });
    await pressControl(page, "language"); // System -> English
    await pressControl(page, "language"); // English -> Español
    await waitForButton(page, /Tamaño del texto/);
    assert.deepEqual(requested.filter(isLanguageFile).map((u) => u.replace(/^.*\//, "").replace(/\..*$/, "")), ["language-es"]);
    await shot(page, "language-es-settings");
    await pressControl(page, "close");
    await waitForButton(page, /TOCA PARA EMPEZAR|Mente abierta/i);
    await shot(page, "language-es-start");

    await pressControl(page, "settings");
    await page.locator('#controls button[data-role="language"]').waitFor({ timeout: 10000 });
    await pressControl(page, "language"); // Español -> Português (Brasil)
    await waitForButton(page, /Tamanho do texto/);
    await pressControl(page, "language"); // Português -> Deutsch: refused by the network
    const notice = page.locator("#notice");
    await notice.waitFor({ state: "visible", timeout: 20000 });
    assert.match(await notice.textContent(), /The language could not be downloaded/, "in the page's language, English");
    await shot(page, "language-de-failed");
    const names = await buttonNames(page);
    assert.ok(names.some((n) => /Tamanho do texto/.test(n)), `still in Portuguese: ${JSON.stringify(names)}`);
    assert.ok(!names.some((n) => /Textgröße|Sprache/.test(n)), `no German: ${JSON.stringify(names)}`);
    assert.equal(await page.evaluate(() => localStorage.getItem("two-replies.Language")), "3", "the row back on Português");
    await context.close();
  });
});
