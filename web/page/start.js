// Whatever stops the program is said on the page, above the console, and
// the picture goes; nothing is left uncaught. The first word stands.
var startFailure = null;
var lastError = '';

function whenParsed(action) {
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', action);
  else action();
}

// With startAgain, the button that opens the page again as it was, with
// the focus on it: it says what happened, once, for a screen reader too.
function showEnded(text, startAgain) {
  whenParsed(function () {
    var ended = document.getElementById('ended');
    if (!ended.hidden) return;
    ended.textContent = text;
    ended.hidden = false;
    // As a closed window, the picture goes, leaving no gap; the console
    // stays to be read.
    document.getElementById('window').hidden = true;
    disableKeys();
    if (startAgain) {
      document.getElementById('start-again-line').hidden = false;
      document.getElementById('start-again').focus();
    }
  });
}

var kAdvice = 'Try another browser, or turn on hardware acceleration (graphics acceleration) in this ' +
              'browser\'s settings.';
var kStartFailures = {
  webgl: function () { return 'this browser gives the page no WebGL, which tintpair draws with. ' + kAdvice; },
  shaders: function (detail) {
    return 'this browser\'s WebGL could not build the shaders tintpair draws with (' + detail + '). ' + kAdvice;
  },
};

function scriptFailed(script) {
  showEnded('tintpair could not start: its script ' + script.getAttribute('src') + ' could not be loaded.');
}

window.addEventListener('error', function (event) {
  showEnded('tintpair has stopped: ' + event.message);
});
window.addEventListener('unhandledrejection', function (event) {
  showEnded('tintpair has stopped: ' + event.reason);
});

// The program's code as web/make_page.mjs writes it into the page: base 85,
// 5 digits for each 4 bytes, digit d the character 35 + d with '<' (60)
// skipped (the text is ASCII, so its UTF-8 bytes are its characters).
function decodeCode(text, size) {
  var digits = new TextEncoder().encode(text);
  var bytes = new Uint8Array(digits.length / 5 * 4);
  for (var at = 0, out = 0; at < digits.length; at += 5, out += 4) {
    // The five digits written out, not looped over: this runs once, before
    // the first frame, mostly before the browser has compiled it.
    var value = digits[at] - (digits[at] > 60 ? 36 : 35);
    value = value * 85 + digits[at + 1] - (digits[at + 1] > 60 ? 36 : 35);
    value = value * 85 + digits[at + 2] - (digits[at + 2] > 60 ? 36 : 35);
    value = value * 85 + digits[at + 3] - (digits[at + 3] > 60 ? 36 : 35);
    value = value * 85 + digits[at + 4] - (digits[at + 4] > 60 ? 36 : 35);
    bytes[out] = value / 16777216;
    bytes[out + 1] = value >>> 16;
    bytes[out + 2] = value >>> 8;
    bytes[out + 3] = value;
  }
  return bytes.subarray(0, size);
}

function codeFailed(error) {
  showEnded('tintpair could not start: ' + (error.loading ? error.message + '.' :
            'its code could not be compiled (' + error + '). This browser may lack WebAssembly: try another one.'));
}

// The program's code in the page, as text, or else its file's name.
var programElement = document.getElementById('program-code');
var programInline = programElement.textContent.trim();
// A file is fetched and compiled now, while the rest of the page and the
// script load, rather than once the script runs.
var programCode = programInline ? null : (function (source) {
  var compiled = new Promise(function (resolve) {
    var notLoaded = function (why) {
      var error = new Error(source + ' could not be loaded (' + why + ')');
      error.loading = true;
      throw error;
    };
    resolve(fetch(source).catch(notLoaded).then(function (response) {
      if (!response.ok) notLoaded('HTTP ' + response.status);
      // Streaming needs the host to call it application/wasm; else compile the bytes.
      var bytes = response.clone().arrayBuffer();
      return WebAssembly.compileStreaming(response).catch(function () {
        return bytes.then(function (data) { return WebAssembly.compile(data); });
      });
    }));
  });
  compiled.catch(codeFailed);
  return compiled;
})(programElement.getAttribute('data-src'));
