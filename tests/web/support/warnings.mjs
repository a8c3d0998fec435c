// The per-browser fixture's open and finish with a check on top: each tab
// records what the page warns of, such as a listener that could not cancel
// its event, and a case ends with no such warning.

import assert from 'node:assert/strict';

export function checkingWarnings({ open: openTab, finish: finishTab }) {
  async function open(options) {
    const tintpair = await openTab(options);
    tintpair.warnings = [];
    tintpair.page.on('console', (message) => {
      if (/preventDefault|passive/i.test(message.text())) tintpair.warnings.push(message.text());
    });
    return tintpair;
  }

  async function finish(tintpair) {
    assert.deepEqual(tintpair.warnings, [], 'warnings from the page');
    await finishTab(tintpair);
  }

  return { open, finish };
}
