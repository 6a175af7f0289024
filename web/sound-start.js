// Linked into the game's JavaScript (--js-library). SDL's audio asks emscripten's helper to resume
// the AudioContext at the first keydown, mousedown or touchstart; Chromium refuses a resume at
// touchstart, since a touch grants the page its user activation only when it ends, and says so on
// the console. page.js starts the sound at the first gesture that may, so this one does nothing.
mergeInto(LibraryManager.library, {
  $autoResumeAudioContext: function () {},
});
