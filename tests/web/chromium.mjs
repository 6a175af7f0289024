// Debian's Chromium, which playwright-core drives without downloading a browser of its own.
import { execFileSync } from "node:child_process";

export function systemChromium() {
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("Debian's chromium is not on PATH (apt-get install chromium)");
  }
}
