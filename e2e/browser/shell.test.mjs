// The application shell in Chromium for a signed-in user: the wide title and
// status bars, the search palette against the stand-in's search, the UI-scale
// shortcuts, and the narrow bottom navigation.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { browserSuite, signedInPage } from '../support/browserSuite.mjs';

describe('application shell', { timeout: 180_000 }, () => {
  const suite = browserSuite();

  const openAsCoach = (viewport) => signedInPage(suite, 'coach@demo.rallyscope.app', viewport);

  it('wide: status bar, palette search with keyboard, UI-scale shortcuts', async () => {
    const { context, page } = await openAsCoach({ width: 1280, height: 800 });
    await page.getByText('v1.45.0').waitFor();
    await page.locator('[aria-label="App size 100%"]').waitFor({ state: 'attached' });

    await page.keyboard.press('Control+k');
    const input = page.getByRole('combobox', { name: 'Search' }).or(page.getByPlaceholder('Search matches, players, teams…'));
    await input.first().waitFor();
    await input.first().fill('a');
    await page.getByText('Type at least 2 characters.').waitFor();

    // Typing in the search box never changes the UI scale.
    await page.keyboard.press('Control+Equal');
    await page.waitForTimeout(300);
    assert.equal(await page.locator('[aria-label="App size 110%"]').count(), 0);

    await input.first().fill('Aurora');
    const teams = page.getByRole('group', { name: 'Teams' });
    await teams.getByText('Volley Aurora Milano').first().waitFor();
    // Other groups come first; walk down with the keys until a team is highlighted.
    const highlightedTeam = teams.getByRole('option', { selected: true });
    for (let step = 0; step < 20 && (await highlightedTeam.count()) === 0; step++) {
      await page.keyboard.press('ArrowDown');
    }
    assert.equal(await highlightedTeam.count(), 1);
    await page.keyboard.press('Enter');
    await page.waitForURL(/\/app\/home\/analytics\/[^/]+$/);

    await page.keyboard.press('Control+Equal');
    await page.locator('[aria-label="App size 110%"]').waitFor({ state: 'attached' });
    await page.keyboard.press('Control+0');
    await page.locator('[aria-label="App size 100%"]').waitFor({ state: 'attached' });
    await context.close();
  });

  it('narrow: bottom navigation instead of the bars', async () => {
    const { context, page } = await openAsCoach({ width: 420, height: 860 });
    const nav = page.getByRole('navigation', { name: 'Main' });
    await nav.waitFor();
    assert.equal(await page.getByText('v1.45.0').count(), 0, 'no status bar on a narrow window');
    await nav.getByText('Notifications').click();
    await page.waitForURL('**/app/notifications');
    await nav.getByText('You').click();
    await page.waitForURL('**/app/profile');
    await nav.getByText('Home').click();
    await page.waitForURL('**/app/home');
    await context.close();
  });
});
