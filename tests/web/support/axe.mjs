// axe-core's accessibility rules, run in the page as it stands; the same
// source for every test file that asks.

import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const kAxeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// Each violation as "rule: the elements it names".
export async function axeViolations(page) {
  await page.evaluate((source) => {
    if (!window.axe) (0, eval)(source);
  }, kAxeSource);
  return page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}
