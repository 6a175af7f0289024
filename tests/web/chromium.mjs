// Debian's Chromium, which playwright-core drives without downloading a browser of its own, at a
// phone's viewport with touch.
import { execFileSync } from "node:child_process";

import { chromium } from "playwright-core";

function systemChromium() {
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("Debian's chromium is not on PATH (apt-get install chromium)");
  }
}

// options: more of the context's options (reducedMotion, ...).
export async function openPhone(options = {}) {
  const args = process.getuid?.() === 0 ? ["--no-sandbox"] : [];
  const browser = await chromium.launch({ executablePath: systemChromium(), headless: true, args });
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    hasTouch: true,
    isMobile: true,
    ...options,
  });
  return { browser, context };
}
