// The page's side of the game: downloads the game with a loading bar that tells the truth,
// starts it, fetches what the start screen and the chats need while the splash shows, and looks
// after what only the page can: sound after the first touch, sound paused while the tab is
// hidden, the screen's safe area, notices, the service worker for offline play and its updates,
// and no browser gestures (scrolling, zooming) over the game.
"use strict";

(function () {
  const loading = document.getElementById("loading");
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const retry = document.getElementById("retry");
  const notice = document.getElementById("notice");
  const canvas = document.getElementById("canvas");
  const bar = document.getElementById("bar");
  // Written by publish.py: each file's versioned name, its size once decoded and, for what comes
  // before the first frame, about how much of it is sent; the sizes of the pieces of this page's
  // text that carry the game's script and the splash's files.
  const files = JSON.parse(document.getElementById("files").textContent);
  // The game draws with WebGL only (a software renderer would cost every player download time):
  // without it the page says so and fetches nothing.
  const hasWebGL = !!document.createElement("canvas").getContext("webgl");

  // ---- The page's words ------------------------------------------------------------------------
  // In the first of navigator.languages the game speaks, matched by the language alone as the game
  // matches it ("pt-PT" reads Brazilian Portuguese); English otherwise. publish.py writes each
  // language's page texts from its .po file.
  const translations = JSON.parse(document.getElementById("texts").textContent);
  const codes = ["en", ...Object.keys(translations)];
  const language =
    (navigator.languages?.length ? navigator.languages : [navigator.language || "en"])
      .map((tag) => codes.find((code) => code.split("-")[0] === tag.split(/[-_]/)[0].toLowerCase()))
      .find(Boolean) ?? "en";
  // context is the template's (scripts/update-translations reads these calls).
  const tr = (context, english) => translations[language]?.[english] || english;
  document.documentElement.lang = language;
  // Arabic reads right to left: the page's own words and its layer for screen readers with it.
  document.documentElement.dir = language === "ar" ? "rtl" : "ltr";
  canvas.setAttribute("aria-label", tr("web page", "Two Replies, a texting game: the chat and its controls"));
  loading.setAttribute("aria-label", tr("web page", "Loading the game"));
  retry.textContent = tr("web page", "Try again");
  document.getElementById("upright").textContent = tr("web page", "Turn your phone upright to play");

  // ---- The loading bar -------------------------------------------------------------------------
  // Every byte the first frame needs: the rest of this page's text as its pieces arrive, and the
  // wasm as it comes. Each counts by its share of what is sent, decoded bytes against the sizes
  // known in advance (a compressed Content-Length says nothing about the decoded stream), and
  // fills the bar to kDownloaded; the rest is the game starting, and the bar is full only at its
  // first frame. It never goes back, not even when a retry starts a file over.
  const kDownloaded = 92;
  const kCompiled = 97;
  let shown = 0;
  function showProgress(percent) {
    if (percent <= shown) return;
    shown = percent;
    fill.style.width = shown.toFixed(1) + "%";
    loading.setAttribute("aria-valuenow", String(Math.round(shown)));
  }
  const downloads = {};
  const pieces = { game: 0, splash: 0 };
  const sum = (sizes) => sizes.reduce((a, b) => a + b, 0);
  const pageBytes = sum(files.game) + sum(files.splash);
  function showDownloads() {
    const pageIn = sum(files.game.slice(0, pieces.game)) + sum(files.splash.slice(0, pieces.splash));
    const wasmIn = Math.min(downloads.wasm?.received ?? 0, files.wasm.bytes);
    const sent = files.page.sent + files.wasm.sent;
    const share = (files.page.sent * pageIn) / pageBytes + (files.wasm.sent * wasmIn) / files.wasm.bytes;
    showProgress((kDownloaded * share) / sent);
  }
  // Run after each piece of the page's text (publish.py): the game's pieces come first.
  window.twoRepliesPieceIn = () => {
    if (pieces.game < files.game.length) ++pieces.game;
    else ++pieces.splash;
    showDownloads();
  };

  function fail(message, canRetry) {
    loading.hidden = false;
    bar.hidden = !canRetry;
    status.textContent = message;
    retry.hidden = !canRetry;
  }

  // ---- Downloads -------------------------------------------------------------------------------
  // A download that receives nothing for this long is given up, so a dead connection is said
  // plainly instead of leaving the bar standing.
  const kStallMs = 15000;

  // The bytes pass through as they come, counted for the bar; a stall aborts the request.
  async function download(name, consume, progress) {
    const state = { received: 0 };
    downloads[name] = state;
    const abort = new AbortController();
    let stalled = false;
    let timer = 0;
    const watch = () => {
      clearTimeout(timer);
      timer = setTimeout(() => {
        stalled = true;
        abort.abort();
      }, kStallMs);
    };
    watch();
    try {
      const response = await fetch(files[name].url, { signal: abort.signal });
      if (!response.ok) throw new Error(files[name].url + " answered " + response.status);
      const counted = new TransformStream({
        transform(chunk, controller) {
          watch();
          state.received += chunk.length;
          progress();
          controller.enqueue(chunk);
        },
      });
      return await consume(response.body.pipeThrough(counted));
    } catch (error) {
      throw new Error(stalled ? tr("web page", "the download stalled") : tr("web page", "the download failed"));
    } finally {
      clearTimeout(timer);
    }
  }
  const asBytes = async (stream) => new Uint8Array(await new Response(stream).arrayBuffer());
  // Compiled while it downloads.
  const asModule = (stream) =>
    WebAssembly.compileStreaming(new Response(stream, { headers: { "Content-Type": "application/wasm" } }));

  // Each file is fetched once; a retry fetches again only what did not arrive.
  const arrived = {};
  function fetchOnce(name, consume = asBytes, progress = showDownloads) {
    arrived[name] ??= download(name, consume, progress).catch((error) => {
      delete arrived[name];
      throw error;
    });
    return arrived[name];
  }

  // The game's script and the splash's files (base64) come in pieces at the end of this page
  // (publish.py).
  const text = (kind) => [...document.querySelectorAll("script." + kind)].map((piece) => piece.text).join("");
  const inPage = new Promise((resolve) =>
    document.addEventListener("DOMContentLoaded", () => {
      const splash = atob(text("splash"));
      const data = new Uint8Array(splash.length);
      for (let i = 0; i < splash.length; ++i) data[i] = splash.charCodeAt(i);
      resolve([text("game"), data]);
    }),
  );

  async function load() {
    retry.hidden = true;
    status.textContent = tr("web page", "Loading…");
    const [[js, data], module] = await Promise.all([inPage, fetchOnce("wasm", asModule)]);
    showProgress(kCompiled);
    start(js, data, module);
  }

  const cannotDownload = (error) =>
    // Translators: %s is "the download stalled" or "the download failed".
    fail(tr("web page", "The game could not be downloaded: %s. Check the connection and try again.").replace("%s", error.message), true);
  function tryLoading() {
    load().catch(cannotDownload);
  }

  // What the splash does not show comes once it shows: first what the start screen and the first
  // chat need, which the splash waits for with its bar showing it, then the sounds, which the game
  // opens when they are in. backends/web reads [start's bytes in, its bytes, start in, rest in].
  window.twoRepliesFiles = [0, files.start.bytes, 0, 0];
  const showStart = () => (window.twoRepliesFiles[0] = downloads.start.received);
  function unpack(bytes, list) {
    for (const [path, start, end] of list) {
      FS.createPath("/", path.substring(0, path.lastIndexOf("/")), true, true);
      // A new file, not the old one rewritten: the game may hold the old open (the splash's font).
      if (FS.analyzePath(path).exists) FS.unlink(path);
      FS.writeFile(path, bytes.subarray(start, end));
    }
  }
  async function loadLate() {
    unpack(await fetchOnce("start", asBytes, showStart), files.start.files);
    window.twoRepliesFiles[2] = 1;
    console.log("two-replies: the start screen's files in " + Math.round(performance.now()) + " ms after navigation");
    unpack(await fetchOnce("rest", asBytes, () => {}), files.rest.files);
    window.twoRepliesFiles[3] = 1;
    keepForOffline();
  }
  // What a language brings (its texts, a font of its own) is fetched the first time the game asks
  // for it, so that a visit in English sends none of it. backends/web reads 0 while it comes, 1 once
  // it is in, 2 once it is in with a font (said once), -1 when it could not be had (said once, with
  // a notice; asked again, it is fetched again).
  const languages = {};
  window.twoRepliesLanguageFiles = (code) => {
    const name = "language-" + code;
    if (!files[name]) return 1;
    if (languages[code] === undefined) {
      languages[code] = 0;
      fetchOnce(name, asBytes, () => {}).then(
        (bytes) => {
          unpack(bytes, files[name].files);
          languages[code] = files[name].font ? 2 : 1;
        },
        () => {
          languages[code] = -1;
          showNotice(tr("web page", "The language could not be downloaded. Check the connection and try again."));
        },
      );
    }
    const state = languages[code];
    if (state === 2) languages[code] = 1;
    if (state === -1) delete languages[code];
    return state;
  };
  function tryLate() {
    retry.hidden = true;
    loading.hidden = true;
    loadLate().catch(cannotDownload);
  }
  retry.addEventListener("click", () => (beforeFirstFrame ? tryLoading() : tryLate()));

  // ---- The game --------------------------------------------------------------------------------
  let beforeFirstFrame = true;
  function start(js, data, module) {
    window.Module = {
      canvas,
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(module, imports)
          .then((instance) => receive(instance, module))
          .catch((error) => fail(tr("web page", "The game cannot run in this browser: %s").replace("%s", error), false));
        return {};
      },
      getPreloadedPackage: () => data.buffer,
      // The game reads its pictures itself (SDL_image): the browser need not decode each one
      // as it is unpacked before the first frame.
      noImageDecoding: true,
      postMainLoop() {
        if (!beforeFirstFrame) return;
        beforeFirstFrame = false;
        showProgress(100);
        loading.hidden = true;
        window.twoRepliesFirstFrameMs = performance.now();
        console.log("two-replies: first frame " + Math.round(window.twoRepliesFirstFrameMs) + " ms after navigation");
        tryLate();
        document.querySelector('link[rel="icon"]').replaceWith(document.getElementById("icons").content);
      },
      onAbort: (what) => fail(tr("web page", "The game stopped: %s").replace("%s", what), false),
    };
    const script = document.createElement("script");
    script.text = js;
    document.body.appendChild(script);
  }


  // ---- The safe area ---------------------------------------------------------------------------
  // The notch and the home bar, in canvas pixels, for the game to keep its controls clear of
  // them (backends/web reads this each frame).
  const probe = document.createElement("div");
  probe.style.cssText =
    "position:fixed;visibility:hidden;pointer-events:none;padding:env(safe-area-inset-top,0px) " +
    "env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)";
  document.body.appendChild(probe);
  window.twoRepliesSafeArea = [0, 0, 0, 0];
  function measureSafeArea() {
    const style = getComputedStyle(probe);
    const ratio = canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : 1;
    window.twoRepliesSafeArea = ["Top", "Right", "Bottom", "Left"].map((side) =>
      Math.round(parseFloat(style["padding" + side]) * ratio),
    );
  }
  // SDL sizes its drawing to the canvas at the window's resize events; the safe area can change
  // the canvas without one (a notch that comes with a rotation, a bar that hides).
  new ResizeObserver(() => {
    window.dispatchEvent(new Event("resize"));
    measureSafeArea();
  }).observe(canvas);
  new ResizeObserver(measureSafeArea).observe(probe, { box: "border-box" });

  // ---- Notices ---------------------------------------------------------------------------------
  // One short line over the game, until the player taps it away (and so does what it offers); the
  // game calls it (backends/web).
  let onNoticeTapped = null;
  function showNotice(text, onTap = null) {
    notice.textContent = text;
    notice.hidden = false;
    onNoticeTapped = onTap;
  }
  window.twoRepliesNotice = (text) => showNotice(text);
  notice.addEventListener("click", () => {
    notice.hidden = true;
    onNoticeTapped?.();
  });

  // ---- Sound -----------------------------------------------------------------------------------
  // Browsers start sound only from a gesture: every touch, click or key tries until it plays.
  // A touch counts as one only when it ends (a resume at touchstart is refused), a mouse button
  // when it goes down.
  function audioContext() {
    return window.Module?.SDL2?.audioContext;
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

  // ---- Offline ---------------------------------------------------------------------------------
  // Registered once every file is in, so its caching never competes with the downloads. A newer
  // version, once its worker has all of its files, is offered; accepted, it takes over and the
  // page opens again from it. Else it takes over on the next visit (sw.js).
  function keepForOffline() {
    if (!("serviceWorker" in navigator)) return;
    const workers = navigator.serviceWorker;
    const offer = (worker) => {
      if (!worker || !workers.controller) return; // the first version needs no offer
      showNotice(tr("web page", "Update ready: tap to restart with it"), () => {
        workers.addEventListener("controllerchange", () => location.reload(), { once: true });
        worker.postMessage("take over");
      });
    };
    workers
      .register("sw.js")
      .then((registration) => {
        const watch = (worker) => worker?.addEventListener("statechange", () => worker.state === "installed" && offer(worker));
        offer(registration.waiting);
        watch(registration.installing);
        registration.addEventListener("updatefound", () => watch(registration.installing));
      })
      .catch((error) => console.log("two-replies: no offline copy: " + error));
  }

  // The page never scrolls, zooms or opens a menu under the player's fingers.
  const stop = (event) => event.preventDefault();
  document.addEventListener("touchmove", stop, { passive: false });
  document.addEventListener("gesturestart", stop, { passive: false });
  document.addEventListener("dblclick", stop, { passive: false });
  document.addEventListener("contextmenu", stop);

  if (hasWebGL) tryLoading();
  else fail(tr("web page", "Two Replies needs WebGL, which this browser has turned off or does not have."), false);
})();
