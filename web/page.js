// The page's side of the game: the loading bar, sound after the first touch, sound paused while
// the tab is hidden, and no browser gestures (scrolling, zooming) over the game.
"use strict";

(function () {
  const loading = document.getElementById("loading");
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");

  // Bytes received and expected, for the .wasm and the packed assets. The second size becomes
  // known a little after the first: the bar never goes back.
  const progress = { wasm: [0, 0], data: [0, 0] };
  let shown = 0;
  function showProgress() {
    const received = progress.wasm[0] + progress.data[0];
    const expected = progress.wasm[1] + progress.data[1];
    if (expected === 0) return;
    shown = Math.max(shown, Math.min(100, (100 * received) / expected));
    fill.style.width = shown.toFixed(1) + "%";
  }

  function fail(what) {
    loading.hidden = false;
    fill.parentElement.hidden = true;
    status.textContent = "The game cannot run here: " + what;
  }

  // Emscripten fetches the .wasm in one piece; reading it ourselves moves the bar as it arrives.
  async function download(url, key) {
    const response = await fetch(url, { credentials: "same-origin" });
    if (!response.ok) throw new Error(url + " answered " + response.status);
    progress[key][1] = Number(response.headers.get("Content-Length")) || 0;
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      progress[key][0] += value.length;
      showProgress();
    }
    const bytes = new Uint8Array(progress[key][0]);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  let firstFrame = true;
  window.Module = {
    canvas: document.getElementById("canvas"),
    instantiateWasm(imports, receive) {
      download("two-replies.wasm", "wasm")
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance, result.module))
        .catch((error) => fail(String(error)));
      return {};
    },
    // The asset package reports "Downloading data... (received/expected)".
    setStatus(text) {
      const counts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (counts) {
        progress.data = [Number(counts[1]), Number(counts[2])];
        showProgress();
      }
    },
    postMainLoop() {
      if (!firstFrame) return;
      firstFrame = false;
      loading.hidden = true;
      window.twoRepliesFirstFrameMs = performance.now();
      console.log("two-replies: first frame " + Math.round(window.twoRepliesFirstFrameMs) + " ms after navigation");
    },
    onAbort(what) {
      fail(String(what));
    },
  };

  // Browsers start sound only from a gesture: every touch, click or key tries until it plays.
  // A touch counts as one only when it ends (a resume at touchstart is refused), a mouse button
  // when it goes down.
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  const gestures = ["touchend", "mousedown", "keydown"];
  let soundStarted = false;
  function started() {
    soundStarted = true;
    for (const type of gestures) document.removeEventListener(type, unlockAudio, true);
  }
  function unlockAudio() {
    const context = audioContext();
    if (!context || document.hidden) return;
    if (context.state === "running") started();
    else context.resume().then(started, () => {});
  }
  for (const type of gestures) document.addEventListener(type, unlockAudio, { capture: true, passive: true });

  // The game clock stops while the tab is hidden; so does the sound.
  document.addEventListener("visibilitychange", () => {
    const context = audioContext();
    if (!context || !soundStarted) return;
    if (document.hidden) context.suspend();
    else context.resume();
  });

  // SDL sizes its drawing to the canvas at the window's resize events; the safe area can change
  // the canvas without one (a notch that comes with a rotation, a bar that hides).
  new ResizeObserver(() => window.dispatchEvent(new Event("resize"))).observe(Module.canvas);

  // The page never scrolls, zooms or opens a menu under the player's fingers.
  const stop = (event) => event.preventDefault();
  document.addEventListener("touchmove", stop, { passive: false });
  document.addEventListener("gesturestart", stop, { passive: false });
  document.addEventListener("dblclick", stop, { passive: false });
  document.addEventListener("contextmenu", stop);
})();
