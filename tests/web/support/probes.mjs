// The frame's probes and label checks against the blending model, as the
// window tests' harness has them: each says what was expected and what was
// observed. The places, the colours, the counts and the tolerance all come
// from the model.

import { near } from './image.mjs';
import { expectedFrame, frameLabels, frameProbes } from './model.mjs';

export const kTolerance = expectedFrame().tolerance;

export const isBlack = (p) => near(p, [0, 0, 0], kTolerance);
export const isWhite = (p) => near(p, [255, 255, 255], kTolerance);

const rgb = ([r, g, b]) => `rgb(${r}, ${g}, ${b})`;

// want: an expectedFrame(state). { ok, results: [{ name, scene, at,
// expected, observed, ok }], text }; text names every probe that failed,
// "Expected ... Observed ...", and is empty when ok.
export function probeFrame(image, want) {
  const results = frameProbes(want.state, image.width, image.height).map((probe) => {
    const observed = image.at(...probe.at);
    return { ...probe, observed, ok: near(observed, probe.expected, kTolerance) };
  });
  const wrong = results.filter((r) => !r.ok);
  const text = wrong.length === 0 ? '' : `in a ${image.width}x${image.height} frame:` + wrong
    .map((r) => `\n  ${r.name} at scene (${r.scene[0]}, ${r.scene[1]}): Expected ${rgb(r.expected)}, Observed ${rgb(r.observed)}`)
    .join('');
  return { ok: wrong.length === 0, results, text };
}

// want: an expectedFrame(state). { ok, text }; text names every label check
// that failed, "Expected ... Observed ...", and is empty when ok.
export function checkLabels(image, want) {
  const wrong = [];
  for (const check of frameLabels(want.state, image.width, image.height)) {
    const drawn = image.count(check.box, (p) => near(p, check.colour, kTolerance));
    const other = image.count(check.box, (p) => !isBlack(p) && !near(p, check.colour, kTolerance));
    if (drawn < check.minPixels) {
      wrong.push(`\n  ${check.name}: Expected at least ${check.minPixels} pixels of ${rgb(check.colour)}, Observed ${drawn}`);
    }
    if (check.only && other !== 0) {
      wrong.push(`\n  ${check.name}: Expected nothing but black and ${rgb(check.colour)}, Observed ${other} other pixels`);
    }
  }
  const text = wrong.length === 0 ? '' : `labels in a ${image.width}x${image.height} frame:${wrong.join('')}`;
  return { ok: wrong.length === 0, text };
}
