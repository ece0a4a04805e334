// The workspace's breakpoint in Chromium, whose viewport can be narrower than
// the program's smallest window: under 1024 px the narrow layout shows, and
// crossing the breakpoint both ways keeps the workspace's open tabs.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { browserSuite, signedInPage } from '../support/browserSuite.mjs';

const STRIP = '[role="tablist"][aria-label="Workspace tabs"]';

describe('workspace breakpoint', { timeout: 180_000 }, () => {
  const suite = browserSuite();

  const tabLabels = (page) => page.locator(`${STRIP} [role="tab"]`).evaluateAll((tabs) => tabs.map((tab) => tab.getAttribute('title')));

  it('shows the narrow layout under 1024 px and keeps the open tabs across the breakpoint', async () => {
    const { context, page } = await signedInPage(suite, 'superadmin@demo.rallyscope.app', { width: 1023, height: 800 });
    await page.getByRole('navigation', { name: 'Main' }).waitFor();
    assert.equal(await page.locator(STRIP).count(), 0, 'no tab strip on a narrow window');

    await page.setViewportSize({ width: 1024, height: 800 });
    await page.locator(STRIP).waitFor();
    assert.deepEqual(await tabLabels(page), ['Analytics']);
    await page.getByRole('button', { name: 'Account' }).click();
    await page.getByRole('menuitem', { name: 'My Teams' }).click();
    await page.locator(`${STRIP} [role="tab"][title="My Teams"][aria-selected="true"]`).waitFor();

    await page.setViewportSize({ width: 900, height: 800 });
    await page.getByRole('navigation', { name: 'Main' }).waitFor();
    await page.locator(STRIP).waitFor({ state: 'detached' });

    await page.setViewportSize({ width: 1280, height: 800 });
    await page.locator(STRIP).waitFor();
    assert.deepEqual(await tabLabels(page), ['Analytics', 'My Teams'], 'the tabs outlived the narrow layout');
    await context.close();
  });
});
