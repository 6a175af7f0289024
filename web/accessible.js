// The page's layer for screen readers. The game tells it each new line of the chat, each screen
// and each pair of answers (an ARIA live region keeps them), and which controls can be pressed
// now: each is a real button laid over its control on the canvas, named by what the control
// reads, so VoiceOver and TalkBack find it by touch and press it with a double tap. The buttons
// let fingers and the mouse through to the canvas, so the game plays as before for everyone
// else. Reduced motion starts from the browser's prefers-reduced-motion until the player
// chooses in the game.
"use strict";

(function () {
  const motionKey = "two-replies.ReducedMotion";
  try {
    if (localStorage.getItem(motionKey) === null && matchMedia("(prefers-reduced-motion: reduce)").matches)
      localStorage.setItem(motionKey, "1");
  } catch (blocked) {
    // Without localStorage the game keeps its settings in memory and starts from its defaults.
  }

  const style = document.createElement("style");
  style.textContent = `
    #said { position: absolute; width: 1px; height: 1px; overflow: hidden; clip-path: inset(50%); white-space: nowrap; }
    #controls { position: absolute; inset: 0; pointer-events: none; }
    #controls button { position: absolute; margin: 0; padding: 0; border: 0; opacity: 0; pointer-events: none;
                       background: transparent; color: transparent; font-size: 1px; }
    #controls button:focus-visible { opacity: 1; outline: 4px solid #fff; box-shadow: 0 0 0 8px #14102a; }`;
  document.head.append(style);

  const screen = document.getElementById("screen");
  const canvas = document.getElementById("canvas");
  const said = document.createElement("div");
  said.id = "said";
  said.setAttribute("role", "log");
  said.setAttribute("aria-live", "polite");
  said.setAttribute("aria-label", "Chat");
  const controls = document.createElement("div");
  controls.id = "controls";
  controls.setAttribute("role", "group");
  controls.setAttribute("aria-label", "Game controls");
  screen.append(said, controls);
  // Keys pressed on a button are the button's, not the game's as well.
  for (const type of ["keydown", "keypress", "keyup"]) controls.addEventListener(type, (e) => e.stopPropagation());

  const kKeptLines = 40;
  let shown = [];

  window.twoRepliesAccessible = {
    say(text) {
      const line = document.createElement("p");
      line.textContent = text;
      said.append(line);
      while (said.childElementCount > kKeptLines) said.firstElementChild.remove();
    },
    // The game's language reads right to left: so do the page, its live region and its buttons, which
    // come in the game's reading order.
    direction(rightToLeft) {
      document.documentElement.dir = rightToLeft ? "rtl" : "ltr";
    },
    // list: [{index, role, name, x, y, w, h}] in window pixels, in the game's order.
    controls(list) {
      const canvasBox = canvas.getBoundingClientRect();
      const screenBox = screen.getBoundingClientRect();
      // A control that stays keeps its button, and so the screen reader's focus.
      const kept = new Map(shown.map((b) => [b.dataset.role + "\n" + b.textContent, b]));
      shown = list.map((c) => {
        const button = kept.get(c.role + "\n" + c.name) ?? document.createElement("button");
        button.type = "button";
        button.textContent = c.name;
        button.dataset.role = c.role;
        button.dataset.index = String(c.index);
        button.onclick = () => Module._two_replies_press(Number(button.dataset.index));
        Object.assign(button.style, {
          left: canvasBox.left - screenBox.left + c.x + "px",
          top: canvasBox.top - screenBox.top + c.y + "px",
          width: c.w + "px",
          height: c.h + "px",
        });
        return button;
      });
      controls.replaceChildren(...shown);
    },
  };
})();
