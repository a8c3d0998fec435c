// The window's alpha channel, as a choice: a canvas of the page shows no
// alpha of its own, so while it is chosen the program draws into an RGBA
// buffer of its own; at the swap its colour is copied into the canvas and
// its alpha shown beside it as grey, in Module.alphaView.

mergeInto(LibraryManager.library, {
  $tintpairAlphaChannel__deps: ['$tintpairGlState'],
  $tintpairAlphaChannel: {
    on: false,
    framebuffer: null,
    texture: null,
    stencil: null,  // for the GL layer's wide lines, as the canvas has
    copy: null,  // the program that copies the buffer into the canvas
    quad: null,
    width: 0,
    height: 0,
    pixels: null,
    forget: function () {
      var channel = tintpairAlphaChannel;
      channel.framebuffer = channel.texture = channel.stencil = channel.copy = channel.quad = null;
    },
    make: function (gl, width, height) {
      var channel = tintpairAlphaChannel;
      if (!channel.framebuffer) {
        channel.framebuffer = gl.createFramebuffer();
        channel.texture = gl.createTexture();
        channel.stencil = gl.createRenderbuffer();
        channel.width = 0;
      }
      if (channel.width === width && channel.height === height) return;
      channel.width = width;
      channel.height = height;
      gl.bindTexture(gl.TEXTURE_2D, channel.texture);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
      [gl.TEXTURE_MIN_FILTER, gl.TEXTURE_MAG_FILTER].forEach(function (name) {
        gl.texParameteri(gl.TEXTURE_2D, name, gl.NEAREST);
      });
      [gl.TEXTURE_WRAP_S, gl.TEXTURE_WRAP_T].forEach(function (name) {
        gl.texParameteri(gl.TEXTURE_2D, name, gl.CLAMP_TO_EDGE);
      });
      gl.bindFramebuffer(gl.FRAMEBUFFER, channel.framebuffer);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, channel.texture, 0);
      gl.bindRenderbuffer(gl.RENDERBUFFER, channel.stencil);
      gl.renderbufferStorage(gl.RENDERBUFFER, gl.STENCIL_INDEX8, width, height);
      gl.framebufferRenderbuffer(gl.FRAMEBUFFER, gl.STENCIL_ATTACHMENT, gl.RENDERBUFFER, channel.stencil);
      channel.pixels = new Uint8Array(width * height * 4);
    },
    // The copy: the buffer's texels one to one onto the canvas's pixels.
    copyProgram: function (gl) {
      var channel = tintpairAlphaChannel;
      if (channel.copy) return channel.copy;
      var program = gl.createProgram();
      [[gl.VERTEX_SHADER, 'attribute vec2 p; varying vec2 t;' +
        'void main() { t = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }'],
       // highp where there is one: a large buffer's texel centres lie
       // closer together than mediump tells apart.
       [gl.FRAGMENT_SHADER, '#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\n' +
        'precision mediump float;\n#endif\nuniform sampler2D s; varying vec2 t;' +
        'void main() { gl_FragColor = vec4(texture2D(s, t).rgb, 1.0); }']].forEach(function (stage) {
        var shader = gl.createShader(stage[0]);
        gl.shaderSource(shader, stage[1]);
        gl.compileShader(shader);
        gl.attachShader(program, shader);
      });
      gl.bindAttribLocation(program, 0, 'p');
      gl.linkProgram(program);
      channel.quad = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, channel.quad);
      gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
      channel.copy = program;
      return program;
    },
    // At a frame's start: the program draws into the buffer.
    begin: function () {
      var channel = tintpairAlphaChannel;
      if (!channel.on) return;
      var gl = GLctx;
      var canvas = Module['canvas'];
      channel.make(gl, canvas.width, canvas.height);
      gl.bindFramebuffer(gl.FRAMEBUFFER, channel.framebuffer);
      // Kept from frame to frame, unlike the canvas's: cleared for each.
      gl.clear(gl.STENCIL_BUFFER_BIT);
    },
    // At the swap: its colour into the canvas, blending off for the copy;
    // its alpha as grey into the view beside it.
    present: function () {
      var channel = tintpairAlphaChannel;
      if (!channel.on || !channel.framebuffer) return;
      var gl = GLctx;
      var width = channel.width;
      var height = channel.height;
      gl.bindFramebuffer(gl.FRAMEBUFFER, channel.framebuffer);
      gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, channel.pixels);
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      gl.useProgram(channel.copyProgram(gl));
      gl.bindTexture(gl.TEXTURE_2D, channel.texture);
      gl.bindBuffer(gl.ARRAY_BUFFER, channel.quad);
      // The GL layer's colour attribute is set again at its next draw.
      gl.disableVertexAttribArray(1);
      gl.enableVertexAttribArray(0);
      gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
      gl.disable(gl.BLEND);
      gl.viewport(0, 0, width, height);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
      if (tintpairGlState.capabilities[gl.BLEND]) gl.enable(gl.BLEND);
      var viewport = tintpairGlState.calls.viewport;
      if (viewport) gl.viewport.apply(gl, viewport);
      channel.showAlpha();
    },
    // Rows come from the bottom up; the view's go down.
    showAlpha: function () {
      var channel = tintpairAlphaChannel;
      var view = Module['alphaView'];
      if (!view) return;
      var width = channel.width;
      var height = channel.height;
      if (view.width !== width || view.height !== height) {
        view.width = width;
        view.height = height;
      }
      var context = view.getContext('2d');
      var image = context.createImageData(width, height);
      var from = channel.pixels;
      var to = image.data;
      for (var y = 0; y < height; ++y) {
        var row = (height - 1 - y) * width * 4;
        for (var i = y * width * 4, end = i + width * 4; i < end; i += 4, row += 4) {
          to[i] = to[i + 1] = to[i + 2] = from[row + 3];
          to[i + 3] = 255;
        }
      }
      context.putImageData(image, 0, 0);
    },
    // Window pixel (x, y) from the top left, as the window holds it: from
    // the buffer while there is one, else from the canvas, whose alpha is 1.
    read: function (x, y) {
      var channel = tintpairAlphaChannel;
      var gl = GLctx;
      var pixel = new Uint8Array(4);
      var height = channel.on && channel.framebuffer ? channel.height : gl.drawingBufferHeight;
      if (channel.on && channel.framebuffer) gl.bindFramebuffer(gl.FRAMEBUFFER, channel.framebuffer);
      gl.readPixels(x, height - 1 - y, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      return Array.prototype.slice.call(pixel);
    },
  },

  // The page's choice, through the program's state: the buffer is made at
  // the next frame, and goes with it.
  tintpairGlutAlphaChannel__deps: ['$tintpairAlphaChannel'],
  tintpairGlutAlphaChannel: function (on) {
    var channel = tintpairAlphaChannel;
    channel.on = on !== 0;
    if (!channel.on && channel.framebuffer && !GLctx.isContextLost()) {
      GLctx.deleteFramebuffer(channel.framebuffer);
      GLctx.deleteTexture(channel.texture);
      GLctx.deleteRenderbuffer(channel.stencil);
      channel.framebuffer = channel.texture = channel.stencil = channel.pixels = null;
    }
    if (Module['alphaView']) Module['alphaView'].hidden = !channel.on;
  },
});
