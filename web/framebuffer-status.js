// Linked into the game's JavaScript (--js-library). SDL asks whether the frame buffer is complete
// each time it draws into a texture (the frame's layer, every frame), and in a browser each such
// question waits for the GPU to finish all the drawing sent before it: 10 to 60 ms of the main
// thread on a slow phone. A texture that made its frame buffer complete once does so for good (SDL
// never gives a texture new storage), so the answer is asked once per texture and kept.
mergeInto(LibraryManager.library, {
  glFramebufferTexture2D: function (target, attachment, textarget, texture, level) {
    var bound = GLctx.getParameter(0x8CA6 /* FRAMEBUFFER_BINDING */);
    if (bound) bound.twoRepliesColour = attachment == 0x8CE0 /* COLOR_ATTACHMENT0 */ ? GL.textures[texture] : undefined;
    GLctx.framebufferTexture2D(target, attachment, textarget, GL.textures[texture], level);
  },
  glCheckFramebufferStatus: function (target) {
    var bound = GLctx.getParameter(0x8CA6 /* FRAMEBUFFER_BINDING */);
    var colour = bound && bound.twoRepliesColour;
    if (colour && colour.twoRepliesComplete) return 0x8CD5 /* FRAMEBUFFER_COMPLETE */;
    var status = GLctx.checkFramebufferStatus(target);
    if (colour && status == 0x8CD5) colour.twoRepliesComplete = true;
    return status;
  },
  emscripten_glFramebufferTexture2D: "glFramebufferTexture2D",
  emscripten_glCheckFramebufferStatus: "glCheckFramebufferStatus",
});
