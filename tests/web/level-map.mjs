// A shipped level as its file has it today, read from the game's own map of it (`two-replies --map
// FILE.chat`, which tests/web/run writes and names in TWO_REPLIES_LEVEL_MAP): the browser tests play
// it by its words and its way to a win, whatever a writer made them.
import { readFileSync } from "node:fs";

const unescape = (text) => text.replace(/\\(.)/g, (_, c) => (c === "n" ? "\n" : c));
const labelOf = (line) => unescape(line.match(/label="((?:[^"\\]|\\.)*)"/)?.[1] ?? "");

// A text as the page's live region and its buttons' names word it: no emoji, lines joined.
export const plain = (text) =>
  text
    .replace(/[\p{Extended_Pictographic}\u{1F1E6}-\u{1F1FF}\u{FE0F}\u{200D}\u{1F3FB}-\u{1F3FF}]/gu, "")
    .split("\n")
    .map((line) => line.trim())
    .filter((line) => line)
    .join(" ")
    .replace(/ +/g, " ");

// { correspondent, path: [{ side: "left"|"right", label, her, him }] }: the shortest way from the
// opening to a win.
export function readLevel(file = process.env.TWO_REPLIES_LEVEL_MAP) {
  if (!file) throw new Error("TWO_REPLIES_LEVEL_MAP names no map: run the browser tests with tests/web/run");
  const lines = readFileSync(file, "utf8").split("\n");
  const correspondent = labelOf(lines.find((l) => l.trim().startsWith("label=")) ?? "").match(/\((.*)\)$/)?.[1];
  const nodes = new Map();
  const edges = [];
  for (const line of lines) {
    const edge = line.match(/^\s*(\w+) -> (\w+) \[/);
    const node = line.match(/^\s*(\w+) \[label=/);
    if (edge) {
      const [head, her = "", him = ""] = labelOf(line).split(/\nher: |\nhim: /);
      const quoted = (t) => t.replace(/^"|"$/g, "");
      edges.push({ from: edge[1], to: edge[2], top: / \(top \d+\)/.test(head), her: quoted(her), him: quoted(him) });
    } else if (node) {
      nodes.set(node[1], labelOf(line));
    }
  }
  const labelFor = (pair, top) =>
    nodes.get(pair).split("\n").find((l) => l.startsWith(top ? "top: " : "bottom: ")).replace(/^\w+: /, "");
  const queue = [["p1_2", []]];
  for (const seen = new Set(); queue.length; ) {
    const [at, path] = queue.shift();
    if (seen.has(at)) continue;
    seen.add(at);
    for (const e of edges.filter((e) => e.from === at)) {
      const step = { side: e.top ? "left" : "right", label: labelFor(at, e.top), her: e.her, him: e.him };
      if (nodes.get(e.to)?.startsWith("win")) return { correspondent, path: [...path, step] };
      if (!nodes.get(e.to)?.startsWith("lose")) queue.push([e.to, [...path, step]]);
    }
  }
  throw new Error(`${file}: no way to a win`);
}
