// The page's side of the web drivers: the frame wait on requestAnimationFrame, the software-GL
// check, and Web Audio.
mergeInto(LibraryManager.library, {
  // Ends this frame: control goes back to the browser, which shows the canvas, and the game
  // goes on at the next animation frame. Frame times and the first frame's moment are kept on
  // Module.ragshotFrames for the page (the browser test and its measurements read them).
  ragshot_web_wait_frame: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      var stats = Module.ragshotFrames;
      var now = performance.now();
      if (!stats) {
        stats = Module.ragshotFrames = { firstFrameMs: now, work: [], interval: [], count: 0 };
        if (Module.onFirstFrame) Module.onFirstFrame(now);
      }
      if (stats.wokeAt !== undefined) stats.work.push(now - stats.wokeAt);
      requestAnimationFrame(function (t) {
        var at = performance.now();
        if (stats.lastWake !== undefined) stats.interval.push(at - stats.lastWake);
        stats.lastWake = at;
        stats.wokeAt = at;
        stats.count++;
        if (stats.work.length > 4000) stats.work.splice(0, 2000);
        if (stats.interval.length > 4000) stats.interval.splice(0, 2000);
        wakeUp();
      });
    });
  },

  // True when WebGL draws in software (SwiftShader and the like), where multisampling and
  // wide soft shadows cost more than a frame has.
  ragshot_web_software_gl__deps: ['$GL'],
  ragshot_web_software_gl: function () {
    var gl = GL.currentContext && GL.currentContext.GLctx;
    if (!gl) return 0;
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    return /SwiftShader|llvmpipe|softpipe|swrast/i.test(name) ? 1 : 0;
  },

  ragshot_web_open_url: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },

  // Opens Web Audio output pulling interleaved float frames from the device at `device`
  // (ragshot_web_audio_fill). Returns the sample rate, 0 when the page has no audio.
  ragshot_web_audio_open: function (frequency, channels, device) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var ctx;
    try {
      ctx = new Context({ sampleRate: frequency, latencyHint: 'interactive' });
    } catch (e) {
      ctx = new Context();
    }
    var node = ctx.createScriptProcessor(1024, 0, channels);
    node.onaudioprocess = function (e) {
      var out = e.outputBuffer;
      var frames = out.length;
      var ptr = _ragshot_web_audio_fill(device, frames) >> 2;
      for (var c = 0; c < channels; c++) {
        var data = out.getChannelData(c);
        for (var i = 0, j = ptr + c; i < frames; i++, j += channels) data[i] = HEAPF32[j];
      }
    };
    node.connect(ctx.destination);
    // Browsers start sound only after a gesture on the page.
    var resume = function () {
      if (ctx.state === 'suspended') ctx.resume();
    };
    ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
      document.addEventListener(type, resume, true);
    });
    Module.ragshotAudio = { ctx: ctx, node: node, resume: resume };
    return ctx.sampleRate;
  },

  ragshot_web_audio_close: function () {
    var a = Module.ragshotAudio;
    if (!a) return;
    ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
      document.removeEventListener(type, a.resume, true);
    });
    a.node.onaudioprocess = null;
    a.node.disconnect();
    a.ctx.close();
    Module.ragshotAudio = null;
  },
});
