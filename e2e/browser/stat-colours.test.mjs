// Stat colour cut-offs in the settings dialog: a change is saved on this
// device, comes back after the program starts again, and resets to default.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { browserSuite, signedInPage } from '../support/browserSuite.mjs';

const COACH = 'coach@demo.rallyscope.app';
const WIDE = { width: 1280, height: 800 };
const METRIC = 'Attack efficiency';

describe('stat colours', { timeout: 120_000 }, () => {
  const suite = browserSuite();

  async function openStatColours(page) {
    await page.getByRole('button', { name: 'App settings' }).click();
    await page.getByRole('tab', { name: 'Stat Colours' }).click();
    return page.locator('li.metric-threshold', { hasText: METRIC }).first();
  }

  const goodValue = (row) => row.getByRole('group', { name: 'Good' }).locator('output').innerText();

  it('keeps a changed cut-off across a restart and resets it to the default', async () => {
    const { context, page } = await signedInPage(suite, COACH, WIDE);
    try {
      let row = await openStatColours(page);
      const before = await goodValue(row);
      assert.equal(before.trim(), '42%', 'attack efficiency starts at its default');
      assert.equal(await row.getByText('Custom', { exact: true }).count(), 0);

      await row.getByRole('group', { name: 'Good' }).getByRole('button', { name: 'Increase' }).click();
      await row.getByText('Custom', { exact: true }).waitFor();
      assert.equal((await goodValue(row)).trim(), '43%');
      await row.getByText('default 42/30%').waitFor();

      // A new page load reads the cut-offs back from local storage, as a restart does.
      await page.reload();
      row = await openStatColours(page);
      await row.getByText('Custom', { exact: true }).waitFor();
      assert.equal((await goodValue(row)).trim(), '43%');

      await row.getByRole('button', { name: `Reset ${METRIC} to default` }).click();
      assert.equal((await goodValue(row)).trim(), '42%');
      assert.equal(await row.getByText('Custom', { exact: true }).count(), 0);
      assert.ok(await page.getByRole('button', { name: 'Reset all' }).isDisabled(), 'nothing is left to reset');
    } finally {
      await context.close();
    }
  });
});
