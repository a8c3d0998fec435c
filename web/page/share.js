// The picture kept and shared: Copy link, Save picture, Reset, and Start
// again once Escape has ended the program. (link.js, run before it, keeps
// the page's address.)

var shareNote = document.getElementById('share-note');

function say(text) {
  shareNote.textContent = text;
  shareNote.hidden = false;
}

// The address as a link, as the picture is now.
function fullLink() {
  keepLinkNow();
  var query = shown ? linkQuery(shown) : location.search;
  return location.href.split(/[?#]/)[0] + query;
}

// On the clipboard; where the browser will not, shown to copy by hand.
document.getElementById('copy-link').addEventListener('click', function () {
  var link = fullLink();
  var byHand = function () {
    shareNote.textContent = 'Copy this link: ';
    var field = document.createElement('input');
    field.readOnly = true;
    field.value = link;
    field.setAttribute('aria-label', 'The link');
    field.size = Math.min(60, link.length);
    shareNote.appendChild(field);
    shareNote.hidden = false;
    field.focus();
    field.select();
  };
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(link).then(function () { say('Link copied: ' + link); }, byHand);
  } else {
    byHand();
  }
});

// The picture as the program draws it, drawn again now so that the canvas
// still holds it, as a PNG file.
document.getElementById('save').addEventListener('click', function () {
  if (!Module.drawNow) return;
  Module.drawNow();
  var link = document.createElement('a');
  link.href = canvas.toDataURL('image/png');
  link.download = 'tintpair.png';
  document.body.appendChild(link);
  link.click();
  link.remove();
  say('The picture is saved as tintpair.png, ' + canvas.width + ' by ' + canvas.height + ' pixels.');
});

// The program's state at its start, printing nothing, as no key was pressed.
document.getElementById('reset').addEventListener('click', function () {
  if (!startState) return;
  heardRestore('Back to the start.');
  applyPicture(startState);
  speakSoon();
});

// Escape is about to end the program: the address first holds the state
// it ends on, asked of the program, which the last frame may not show yet.
function keepLinkAtEnd() {
  var record = Module.pageState && Module.pageState();
  if (record) shown = readRecord(record);
  keepLinkNow();
}
function endedByProgram() {
  keepLinkNow();
}
document.getElementById('start-again').addEventListener('click', function () {
  location.replace(fullLink());
});
