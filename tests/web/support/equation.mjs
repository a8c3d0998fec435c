// The equation rows the page writes, read back as a learner would: every
// number yields the next by the arithmetic shown (three decimals, the sum
// rounded to three), the clamp where the sum leaves [0, 1], the bytes
// stored; and held to the model's blend, its inputs, factors and result.

// Values as the row shows them: a row rounds its inputs to three decimals,
// the model does not; a stored destination is a byte off at most, its
// bytes two in the overlap, where the second blend carries the first's.
const kShown = 0.0006;
const kStored = 1 / 255 + 0.0006;
export const kRowBytes = 2;

const kValue = String.raw`(\([-0-9., ]+\)|-?\d+\.\d+)`;
const kBytes = String.raw`(\([0-9, ]+\)|\d+)/255`;
const kTerms = new RegExp(String.raw`^${kValue} x (GL_\w+) ${kValue} ([-+]) ${kValue} x (GL_\w+) ${kValue} = ` +
  String.raw`${kValue}(?:, clamped to ${kValue})? -> ${kBytes}$`);
const kMinMax = new RegExp(String.raw`^(min|max)\(${kValue}, ${kValue}\) = ${kValue}(?:, clamped to ${kValue})? ` +
  String.raw`-> ${kBytes} \((GL_\w+) takes no factors\)$`);

const plain = (text) => text.replace(/\u2212/g, '-').replace(/\u00a0/g, ' ').replace(/\u00d7/g, 'x')
  .replace(/\u2192/g, '->');
// In thousandths.
const values = (text) => (text ? [...text.matchAll(/-?\d+(?:\.\d+)?/g)].map((m) => Math.round(Number(m[0]) * 1000)) : null);
const at = (list, channel) => (list.length === 1 ? list[0] : list[channel]);
const rounded = (millionths) => Math.sign(millionths) * Math.floor((Math.abs(millionths) + 500) / 1000);

function parseEquation(text) {
  let m = kTerms.exec(text);
  if (m) {
    return { minMax: false, first: values(m[1]), firstName: m[2], firstFactor: values(m[3]), op: m[4],
             second: values(m[5]), secondName: m[6], secondFactor: values(m[7]), sum: values(m[8]),
             clamped: values(m[9]), stored: values(m[10]).map((v) => v / 1000) };
  }
  m = kMinMax.exec(text);
  if (m) {
    return { minMax: m[1], first: values(m[2]), second: values(m[3]), sum: values(m[4]), clamped: values(m[5]),
             stored: values(m[6]).map((v) => v / 1000), name: m[7] };
  }
  return null;
}

// { heading, as, ad, colour, alpha } of a row, or null where it is not one.
export function parseRow(row) {
  const text = plain(row);
  const m = /^(.*?): source (.*?) with As = (-?\d+\.\d+), destination (.*?) with Ad = (-?\d+\.\d+)(?: \(no alpha channel\))?: (.*)$/
    .exec(text);
  if (!m) return null;
  const [colourText, alphaText] = m[6].split('; alpha: ');
  return { heading: m[1], source: m[2], as: Number(m[3]), destination: m[4], ad: Number(m[5]),
           colour: parseEquation(colourText), alpha: alphaText === undefined ? null : parseEquation(alphaText) };
}

// What is wrong with the arithmetic a row shows, channel by channel.
function arithmeticProblems(eq, channels, what) {
  const problems = [];
  let outside = false;
  for (let c = 0; c < channels; ++c) {
    const sum = eq.minMax ? Math[eq.minMax](at(eq.first, c), at(eq.second, c))
      : rounded(at(eq.first, c) * at(eq.firstFactor, c) + (eq.op === '+' ? 1 : -1) * at(eq.second, c) *
        at(eq.secondFactor, c));
    if (at(eq.sum, c) !== sum) problems.push(`${what}: channel ${c} sums to ${sum / 1000}, shown ${at(eq.sum, c) / 1000}`);
    const clamped = Math.min(1000, Math.max(0, sum));
    outside = outside || clamped !== sum;
    if (at(eq.clamped || eq.sum, c) !== clamped) problems.push(`${what}: channel ${c} clamps to ${clamped / 1000}`);
    const byte = Math.floor((clamped * 255 + 500) / 1000);
    if (at(eq.stored, c) !== byte) problems.push(`${what}: channel ${c} is stored as ${byte}, shown ${at(eq.stored, c)}`);
  }
  if (outside !== Boolean(eq.clamped)) problems.push(`${what}: the clamp ${outside ? 'not ' : ''}shown`);
  return problems;
}

// What is wrong with a row against the model's blend (pass: { source,
// destination, sourceFactor, destinationFactor, result }), for the colour
// (channels 0 to 2) or the alpha (3).
function modelProblems(eq, pass, reverse, channels, first, what) {
  const problems = [];
  const near = (shown, want, tolerance, name, c) => {
    if (Math.abs(shown / 1000 - want) > tolerance) problems.push(`${what}: ${name} ${shown / 1000}, the model has ${want}`);
  };
  for (let i = 0; i < channels; ++i) {
    const c = first + i;
    near(at(reverse ? eq.second : eq.first, i), pass.source[c], kShown, `the source's channel ${c}`);
    near(at(reverse ? eq.first : eq.second, i), pass.destination[c], kStored, `the destination's channel ${c}`);
    if (!eq.minMax) {
      near(at(reverse ? eq.secondFactor : eq.firstFactor, i), pass.sourceFactor[c], kStored, `the source factor's channel ${c}`);
      near(at(reverse ? eq.firstFactor : eq.secondFactor, i), pass.destinationFactor[c], kStored,
        `the destination factor's channel ${c}`);
    }
    const byte = Math.round(Math.min(1, Math.max(0, pass.result[c])) * 255);
    if (Math.abs(at(eq.stored, i) - byte) > kRowBytes) {
      problems.push(`${what}: stored ${at(eq.stored, i)} in channel ${c}, the model has ${byte}`);
    }
  }
  return problems;
}

// Every problem of a row: its form, its arithmetic, its numbers against
// the model's pass, the factors' names; [] for a sound row. blend: {
// source, destination, sourceAlpha, destinationAlpha, equation } (GL
// names), windowAlpha: whether the row should have the alpha's equation.
export function rowProblems(row, pass, blend, windowAlpha) {
  const parsed = parseRow(row);
  if (!parsed || !parsed.colour) return [`not an equation row: ${row}`];
  if (Boolean(parsed.alpha) !== Boolean(windowAlpha)) return [`the alpha's equation ${windowAlpha ? 'missing' : 'shown'}: ${row}`];
  const reverse = blend.equation === 'GL_FUNC_REVERSE_SUBTRACT';
  const problems = [];
  const check = (eq, channels, first, sourceName, destinationName, what) => {
    problems.push(...arithmeticProblems(eq, channels, what), ...modelProblems(eq, pass, reverse, channels, first, what));
    if (eq.minMax) {
      if (eq.name !== blend.equation || `GL_${eq.minMax.toUpperCase()}` !== blend.equation) {
        problems.push(`${what}: ${eq.minMax} shown for ${blend.equation}`);
      }
    } else {
      const names = reverse ? [eq.secondName, eq.firstName] : [eq.firstName, eq.secondName];
      if (names[0] !== sourceName || names[1] !== destinationName) problems.push(`${what}: factors ${names.join(', ')}`);
      const op = blend.equation === 'GL_FUNC_ADD' ? '+' : '-';
      if (eq.op !== op) problems.push(`${what}: ${eq.op} shown for ${blend.equation}`);
    }
  };
  check(parsed.colour, 3, 0, blend.source, blend.destination, 'the colour');
  if (parsed.alpha) check(parsed.alpha, 1, 3, blend.sourceAlpha, blend.destinationAlpha, 'the alpha');
  if (Math.abs(parsed.as - pass.source[3]) > kShown) problems.push(`As ${parsed.as}, the model has ${pass.source[3]}`);
  if (Math.abs(parsed.ad - pass.destination[3]) > kStored) problems.push(`Ad ${parsed.ad}, the model has ${pass.destination[3]}`);
  return problems.map((problem) => `${problem} in: ${row}`);
}

// The bytes a row says are stored, [r, g, b] (and alpha with its equation).
export function rowBytes(row) {
  const parsed = parseRow(row);
  return [...parsed.colour.stored, ...(parsed.alpha ? parsed.alpha.stored : [])];
}
