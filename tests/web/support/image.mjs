// A picture read back from the page: a PNG screenshot, decoded.

import { PNG } from 'pngjs';

export class Image {
  constructor(width, height, rgba) {
    this.width = width;
    this.height = height;
    this.rgba = rgba;
  }

  static fromPng(bytes) {
    const png = PNG.sync.read(Buffer.from(bytes));
    return new Image(png.width, png.height, png.data);
  }

  contains(x, y) {
    return x >= 0 && y >= 0 && x < this.width && y < this.height;
  }

  // [r, g, b] of the pixel at column x, row y (from the top).
  at(x, y) {
    if (!this.contains(x, y)) {
      throw new RangeError(`(${x}, ${y}) is outside the ${this.width}x${this.height} picture`);
    }
    const i = (y * this.width + x) * 4;
    return [this.rgba[i], this.rgba[i + 1], this.rgba[i + 2]];
  }

  // Pixels of [left, right) by [top, bottom), clipped to the picture, for
  // which keep holds.
  count([left, top, right, bottom], keep) {
    let n = 0;
    for (let y = Math.max(0, top); y < Math.min(this.height, bottom); ++y) {
      for (let x = Math.max(0, left); x < Math.min(this.width, right); ++x) {
        if (keep(this.at(x, y))) ++n;
      }
    }
    return n;
  }

  // The rectangle as text: '#' where keep holds, '.' elsewhere.
  mask([left, top, right, bottom], keep) {
    let text = '';
    for (let y = top; y < bottom; ++y) {
      for (let x = left; x < right; ++x) text += keep(this.at(x, y)) ? '#' : '.';
      text += '\n';
    }
    return text;
  }

  toPng() {
    const png = new PNG({ width: this.width, height: this.height });
    png.data = Buffer.from(this.rgba);
    return PNG.sync.write(png);
  }
}

export function near(a, b, tolerance) {
  return a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
}
