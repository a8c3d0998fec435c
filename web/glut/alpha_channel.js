// The window's alpha channel, as a choice (Module.setWindowAlpha): a WebGL
// canvas of the page stores no alpha, so while it is chosen the program
// draws into an RGBA buffer of its own (a texture's), and at each swap the
// buffer is read back and shown in the page's two views of it
// (Module.alphaViews): its colour in the picture's place, over the canvas,
// and its alpha as grey beside it.

mergeInto(LibraryManager.library, {
  $tintpairAlphaChannel: {
    on: false,
    buffer: null,
    width: 0,
    height: 0,
    pixels: null,
    forget: function () {
      this.buffer = null;
    },
    // At a frame's start: the program draws into the buffer, made or
    // resized to the drawing buffer's size.
    begin: function () {
      if (!this.on) return;
      var gl = GLctx;
      var width = gl.drawingBufferWidth;
      var height = gl.drawingBufferHeight;
      if (!this.buffer) {
        this.buffer = gl.createFramebuffer();
        this.width = 0;
      }
      gl.bindFramebuffer(gl.FRAMEBUFFER, this.buffer);
      // A stencil, as the canvas has, for the GL layer's wide lines
      // (web/gl_immediate.cpp); kept from frame to frame, unlike the
      // canvas's, so cleared for each.
      if (this.width === width && this.height === height) {
        gl.clear(gl.STENCIL_BUFFER_BIT);
        return;
      }
      this.width = width;
      this.height = height;
      this.pixels = new Uint8Array(width * height * 4);
      var texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      // Drawn into and read back, never sampled: no filter or wrap to set.
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
      var stencil = gl.createRenderbuffer();
      gl.bindRenderbuffer(gl.RENDERBUFFER, stencil);
      gl.renderbufferStorage(gl.RENDERBUFFER, gl.STENCIL_INDEX8, width, height);
      gl.framebufferRenderbuffer(gl.FRAMEBUFFER, gl.STENCIL_ATTACHMENT, gl.RENDERBUFFER, stencil);
    },
    // At the swap: the buffer read back into both views, rows from the
    // bottom up into the views' from the top down.
    present: function () {
      if (!this.on || !this.buffer) return;
      var gl = GLctx;
      var width = this.width;
      var height = this.height;
      gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, this.pixels);
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      var views = Module['alphaViews'];
      var images = views.map(function (view) {
        view.width = width;
        view.height = height;
        view.style.width = Module['canvas'].style.width;
        view.style.height = Module['canvas'].style.height;
        return view.getContext('2d').createImageData(width, height);
      });
      var colour = images[0].data;
      var grey = images[1].data;
      for (var y = 0, to = 0; y < height; ++y) {
        for (var from = (height - 1 - y) * width * 4, end = from + width * 4; from < end; from += 4, to += 4) {
          colour[to] = this.pixels[from];
          colour[to + 1] = this.pixels[from + 1];
          colour[to + 2] = this.pixels[from + 2];
          grey[to] = grey[to + 1] = grey[to + 2] = this.pixels[from + 3];
          colour[to + 3] = grey[to + 3] = 255;
        }
      }
      views.forEach(function (view, i) { view.getContext('2d').putImageData(images[i], 0, 0); });
    },
    // Window pixel (x, y) from the top left, as the window holds it: from
    // the buffer while there is one, else from the canvas (alpha 255).
    read: function (x, y) {
      var gl = GLctx;
      var pixel = new Uint8Array(4);
      if (this.on && this.buffer) gl.bindFramebuffer(gl.FRAMEBUFFER, this.buffer);
      gl.readPixels(x, gl.drawingBufferHeight - 1 - y, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      return Array.from(pixel);
    },
  },
});
