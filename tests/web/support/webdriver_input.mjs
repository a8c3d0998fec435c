// The keyboard and mouse of the WebKit tests' page, as puppeteer's, sent
// as W3C WebDriver actions through the page's perform().

// WebDriver's code points for puppeteer's key names; other names are the
// character they type.
const kKeys = {
  Shift: '\uE008', Control: '\uE009', Alt: '\uE00A', Meta: '\uE03D', Escape: '\uE00C', Tab: '\uE004',
  Enter: '\uE007', Backspace: '\uE003', Delete: '\uE017', Space: ' ', ArrowLeft: '\uE012', ArrowUp: '\uE013',
  ArrowRight: '\uE014', ArrowDown: '\uE015', PageUp: '\uE00E', PageDown: '\uE00F', Home: '\uE011',
  End: '\uE010', Insert: '\uE016',
};
for (let n = 1; n <= 12; ++n) kKeys[`F${n}`] = String.fromCharCode(0xe031 + n - 1);
// What Shift makes of the digits on a US keyboard, as puppeteer types them.
const kShiftedDigits = ')!@#$%^&*(';
const kButtons = { left: 0, middle: 1, right: 2 };

function keyValue(name, shifted) {
  if (kKeys[name]) return kKeys[name];
  const digit = /^Digit([0-9])$/.exec(name);
  if (digit) return shifted ? kShiftedDigits[Number(digit[1])] : digit[1];
  const letter = /^Key([A-Z])$/.exec(name);
  if (letter) return shifted ? letter[1] : letter[1].toLowerCase();
  if ([...name].length === 1) return name;
  throw new Error(`no WebDriver key for ${name}`);
}

export class Keyboard {
  constructor(page) {
    this.page = page;
    this.shift = false;
  }

  async keys(actions) {
    await this.page.perform([{ type: 'key', id: 'keyboard', actions }]);
  }

  async down(name) {
    if (name === 'Shift') this.shift = true;
    await this.keys([{ type: 'keyDown', value: keyValue(name, this.shift) }]);
  }

  async up(name) {
    await this.keys([{ type: 'keyUp', value: keyValue(name, this.shift) }]);
    if (name === 'Shift') this.shift = false;
  }

  async press(name) {
    const value = keyValue(name, this.shift);
    await this.keys([{ type: 'keyDown', value }, { type: 'keyUp', value }]);
  }
}

export class Mouse {
  constructor(page) {
    this.page = page;
    this.x = 0;
    this.y = 0;
  }

  async pointer(actions) {
    await this.page.perform([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }]);
  }

  async move(x, y, { steps = 1 } = {}) {
    const moves = [];
    for (let i = 1; i <= steps; ++i) {
      moves.push({ type: 'pointerMove', origin: 'viewport', duration: 0,
                   x: Math.round(this.x + ((x - this.x) * i) / steps), y: Math.round(this.y + ((y - this.y) * i) / steps) });
    }
    [this.x, this.y] = [x, y];
    await this.pointer(moves);
  }

  async down({ button = 'left' } = {}) {
    await this.pointer([{ type: 'pointerDown', button: kButtons[button] }]);
  }

  async up({ button = 'left' } = {}) {
    await this.pointer([{ type: 'pointerUp', button: kButtons[button] }]);
  }

  async wheel({ deltaX = 0, deltaY = 0 } = {}) {
    await this.page.perform([{ type: 'wheel', id: 'wheel', actions: [
      { type: 'scroll', origin: 'viewport', x: Math.round(this.x), y: Math.round(this.y), deltaX, deltaY, duration: 0 },
    ] }]);
  }
}

// A console message as puppeteer gives it.
