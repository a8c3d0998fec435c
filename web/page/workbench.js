// The workbench beside the picture: the blend factors and equation, the
// colours, the window's alpha channel and the GL calls to copy. Each control
// sets the program's own state through Module; each frame's state record
// sets the controls back to what is in force, so a preset key or button
// shows in the menus. (controls.js, run before it, calls showWorkbench.)
var kFactorMenus = ['sourceRgb', 'destinationRgb', 'sourceAlpha', 'destinationAlpha'];
var kColours = ['left', 'right', 'background', 'constant'];
var workbenchFilled = false;
function byId(id) {
  return document.getElementById(id);
}
function setValue(id, value) {
  if (byId(id).value !== value) byId(id).value = value;
}

// The menus, from the program's own tables, once it has drawn.
function fillWorkbench() {
  if (workbenchFilled || !pageState) return;
  workbenchFilled = true;
  var tables = JSON.parse(Module.tables());
  var minmax = Module.hasMinmax();
  kFactorMenus.forEach(function (id) {
    tables.factors.forEach(function (factor) {
      if (factor.destination || id[0] === 's') byId(id).add(new Option(factor.name + ' = ' + factor.madeOf, factor.value));
    });
  });
  tables.equations.forEach(function (equation) {
    var option = new Option(equation.name, equation.value);
    option.disabled = equation.minmax && !minmax;
    byId('equation-mode').add(option);
  });
  if (!minmax) setText(byId('blend-note'), 'This browser has no EXT_blend_minmax: no GL_MIN or GL_MAX here.');
  showWorkbench(pageState);
}

function showWorkbench(state) {
  var blend = state.blend;
  kFactorMenus.forEach(function (id) { setValue(id, String(blend[id])); });
  setValue('equation-mode', String(blend.equation));
  var separate = byId('separate');
  separate.checked = separate.checked || blend.sourceAlpha !== blend.sourceRgb ||
    blend.destinationAlpha !== blend.destinationRgb;
  Array.prototype.forEach.call(document.querySelectorAll('#blend .alpha'), function (label) {
    label.hidden = !separate.checked;
  });
  kColours.forEach(function (id) { setValue(id, state.colours[id] || blend[id]); });
  var constantAlpha = blend.constantAlpha.toFixed(2);
  setValue('constant-alpha', constantAlpha);
  setText(byId('constant-alpha-text'), constantAlpha);
  byId('window-alpha').checked = state.windowAlpha;
  setText(byId('alpha-note'), state.windowAlpha
    ? 'The window stores alpha, cleared to 0: beside the picture, its alpha as grey (white is 1, black 0).'
    : 'The window stores no alpha: Ad is 1 everywhere (GL_DST_ALPHA gives 1, GL_ONE_MINUS_DST_ALPHA 0), and ' +
      'no alpha a triangle leaves is kept.');
  setText(byId('calls'), state.calls);
}

// The menus' state into the program; what WebGL would refuse is said, and
// the menus go back to what is in force.
function applyBlend() {
  if (!Module.setBlend) return;
  var value = function (id) { return Number(byId(byId('separate').checked ? id : id.replace('Alpha', 'Rgb')).value); };
  var said = Module.setBlend(value('sourceRgb'), value('destinationRgb'), value('sourceAlpha'),
                             value('destinationAlpha'), Number(byId('equation-mode').value));
  setText(byId('blend-note'), said && said + ' The blend state stays as it was.');
  if (said) showWorkbench(pageState);
}
kFactorMenus.concat('equation-mode', 'separate').forEach(function (id) {
  byId(id).addEventListener('change', applyBlend);
});

// A colour (#rrggbb) into the program, with the constant's alpha.
kColours.concat('constant-alpha').forEach(function (id) {
  byId(id).addEventListener('input', function () {
    var which = id === 'constant-alpha' ? 3 : kColours.indexOf(id);
    var hex = byId(kColours[which]).value;
    var c = [1, 3, 5].map(function (at) { return parseInt(hex.substr(at, 2), 16) / 255; });
    if (Module.setColour) Module.setColour(which, c[0], c[1], c[2], Number(byId('constant-alpha').value));
  });
});
byId('window-alpha').addEventListener('change', function () {
  if (Module.setWindowAlpha) Module.setWindowAlpha(byId('window-alpha').checked);
});

// The calls, to the clipboard; where the browser will not, the text is
// selected for the user to copy.
byId('copy').addEventListener('click', function () {
  var said = function (words) { setText(byId('copied'), words); };
  var select = function () {
    getSelection().selectAllChildren(byId('calls'));
    said('The browser does not let the page copy: the calls are selected, to copy with the keyboard.');
  };
  if (navigator.clipboard) navigator.clipboard.writeText(byId('calls').textContent).then(function () { said('Copied.'); }, select);
  else select();
});
