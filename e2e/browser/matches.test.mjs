// The narrow home in Chromium against the stand-in's demo league: browsing a
// league and its editions, filtering the match list, opening a match, the
// analyst's private matches, and the league browser's choice of rail leagues.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { browserSuite, signedInPage } from '../support/browserSuite.mjs';

const NARROW = { width: 800, height: 900 };
const LEAGUE = 'Lega Nazionale Pallavolo Femminile';
const LEAGUE_ITEM = `${LEAGUE} (Women)`;

describe('home and match catalogue', { timeout: 180_000 }, () => {
  const suite = browserSuite();

  const openAs = (local) => signedInPage(suite, `${local}@demo.rallyscope.app`, NARROW);

  const matchList = (page) => page.getByRole('region', { name: 'Matches' });
  const cards = (page) => matchList(page).locator('.match-card__open');
  const cardTitles = (page) => cards(page).evaluateAll((buttons) => buttons.map((b) => b.getAttribute('aria-label')));
  const cardRounds = (page) =>
    cards(page).evaluateAll((buttons) => buttons.map((b) => b.querySelector('.match-card__round')?.textContent ?? null));

  async function settledCount(page, expected) {
    await page.waitForFunction(
      ([selector, n]) => document.querySelectorAll(selector).length === n,
      ['[aria-label="Matches"] .match-card__open', expected],
    );
  }

  it('browses league, edition and matches, filters them and opens one', async () => {
    const { context, page } = await openAs('coach');
    const rail = page.getByRole('navigation', { name: 'Leagues' });
    await page.getByText('Pick a league from the rail on the left.').waitFor();

    await rail.getByRole('button', { name: LEAGUE_ITEM }).click();
    await page.waitForURL(/\/app\/home\/s\/[^/]+$/);
    const currentEdition = page.url().split('/').at(-1);
    await matchList(page).getByRole('heading', { name: LEAGUE }).waitFor();
    await matchList(page).getByRole('button', { name: 'Edition 2025-2026' }).waitFor();
    await cards(page).first().waitFor();

    const all = await cardTitles(page);
    assert.ok(all.length >= 10, `the current season lists its fixtures (${all.length})`);
    // Fixtures without a date come first when the newest are on top.
    const rounds = await cardRounds(page);
    assert.deepEqual(rounds.slice(0, 2).sort(), ['Round 11', 'Semifinal']);
    await matchList(page).getByText(/\| TBD$/).first().waitFor();

    await matchList(page).getByRole('searchbox', { name: 'Search matches' }).fill('trento');
    await page.waitForFunction(
      (total) => {
        const shown = document.querySelectorAll('[aria-label="Matches"] .match-card__open');
        return shown.length > 0 && shown.length < total;
      },
      all.length,
    );
    for (const title of await cardTitles(page)) assert.match(title, /Trento/);
    await matchList(page).getByRole('button', { name: 'Clear search' }).click();
    await settledCount(page, all.length);

    await matchList(page).getByRole('button', { name: 'Filters' }).click();
    await matchList(page).getByRole('combobox', { name: 'Round' }).selectOption('Round 2');
    await settledCount(page, 1);
    assert.deepEqual(await cardRounds(page), ['Round 2']);
    await matchList(page).getByRole('combobox', { name: 'Round' }).selectOption('');
    await settledCount(page, all.length);

    const scout = matchList(page).getByRole('radiogroup', { name: 'Scout file' });
    await scout.getByRole('radio', { name: 'Has' }).click();
    await page.waitForFunction(
      (total) => document.querySelectorAll('[aria-label="Matches"] .match-card__open').length < total,
      all.length,
    );
    const scouted = await cardTitles(page);
    assert.ok(scouted.length > 0, 'some fixtures have scout files');
    await scout.getByRole('radio', { name: 'Missing' }).click();
    await settledCount(page, all.length - scouted.length);
    const unscouted = await cardRounds(page);
    assert.ok(unscouted.includes('Round 9') && unscouted.includes('Round 11'), 'future fixtures have no scout file');
    await matchList(page).getByRole('button', { name: /Filters/ }).filter({ hasText: '1' }).waitFor();
    await matchList(page).getByRole('button', { name: 'Clear all filters' }).first().click();
    await settledCount(page, all.length);

    await matchList(page).getByRole('button', { name: 'Edition 2025-2026' }).click();
    await page.getByRole('menuitem', { name: '2024-2025' }).click();
    await page.waitForURL((url) => /\/app\/home\/s\/[^/]+$/.test(url.pathname) && !url.pathname.endsWith(currentEdition));
    await matchList(page).getByRole('button', { name: 'Edition 2024-2025' }).waitFor();
    await page.waitForFunction(() =>
      [...document.querySelectorAll('[aria-label="Matches"] .match-card__round')].some((r) => r.textContent === 'Round 8'),
    );
    const lastSeason = await cardRounds(page);
    assert.ok(!lastSeason.includes('Round 11'), 'the other edition lists its own matches');
    // The filters of the other edition do not follow.
    assert.equal(await matchList(page).getByRole('searchbox', { name: 'Search matches' }).inputValue(), '');

    const first = cards(page).first();
    const title = await first.getAttribute('aria-label');
    await first.click();
    await page.waitForURL(/\/app\/home\/m\/[^/]+$/);
    assert.ok(title.includes(' vs '));
    await context.close();
  });

  it('creates, edits and deletes a private match', async () => {
    const { context, page } = await openAs('analyst');
    await page.getByRole('button', { name: 'Private matches' }).click();
    const section = page.getByRole('region', { name: 'Private matches' });
    await section.getByRole('button', { name: 'Private Match vs Polisportiva Ischia', exact: true }).waitFor();

    await section.getByRole('button', { name: 'New private match' }).click();
    const create = page.getByRole('dialog', { name: 'New private match' });
    await create.getByText('A personal match, visible only to you — add scout files and video without a league or team.').waitFor();
    await create.getByPlaceholder('e.g. Local Club').fill('Volley Sud');
    await create.getByLabel('Location').fill('PalaSud');
    await create.getByLabel('Date').fill('2025-12-06');
    await create.getByRole('button', { name: 'Create' }).click();
    await page.getByText('Match created').waitFor();
    await create.waitFor({ state: 'detached' });
    const created = section.getByRole('button', { name: 'Private Match vs Volley Sud', exact: true });
    await created.waitFor();
    await created.getByText('06 Dec 2025 | TBD').waitFor();

    await section.getByRole('button', { name: 'Actions for Private Match vs Volley Sud' }).click();
    await page.getByRole('menuitem', { name: 'Edit' }).click();
    const edit = page.getByRole('dialog', { name: 'Edit private match' });
    assert.equal(await edit.getByLabel('Opponent').inputValue(), 'Volley Sud');
    assert.equal(await edit.getByLabel('Date').inputValue(), '2025-12-06');
    await edit.getByLabel('Opponent').fill('Volley Nord');
    await edit.getByRole('button', { name: 'Save' }).click();
    await page.getByText('Match updated').waitFor();
    await section.getByRole('button', { name: 'Private Match vs Volley Nord', exact: true }).waitFor();

    await section.getByRole('button', { name: 'Actions for Private Match vs Volley Nord' }).click();
    await page.getByRole('menuitem', { name: 'Delete' }).click();
    const confirm = page.getByRole('alertdialog', { name: 'Delete this match?' });
    await confirm
      .getByText('This permanently deletes Private Match vs Volley Nord — its scout files and video included. This cannot be undone.')
      .waitFor();
    await confirm.getByRole('button', { name: 'Delete' }).click();
    await page.getByText('Match deleted').waitFor();
    await section.getByRole('button', { name: 'Private Match vs Volley Nord', exact: true }).waitFor({ state: 'detached' });
    await section.getByRole('button', { name: 'Private Match vs Polisportiva Ischia', exact: true }).waitFor();
    await context.close();
  });

  it('hides a league from the rail in the league browser, remembers it, and shows it again', async () => {
    const { context, page } = await openAs('coach');
    const rail = page.getByRole('navigation', { name: 'Leagues' });
    await rail.getByRole('button', { name: LEAGUE_ITEM }).click();
    await page.waitForURL(/\/app\/home\/s\/[^/]+$/);

    await rail.getByRole('button', { name: 'Browse leagues' }).click();
    const dialog = page.getByRole('dialog', { name: 'Browse leagues' });
    await dialog.getByRole('radio', { name: 'Club Leagues' }).waitFor();
    await dialog.getByRole('checkbox', { name: LEAGUE }).click();
    await dialog.getByText('1 hidden from your rail').waitFor();
    await page.waitForURL('**/app/home');
    await page.keyboard.press('Escape');
    await rail.getByRole('button', { name: LEAGUE_ITEM }).waitFor({ state: 'detached' });
    await rail.getByText('No leagues').waitFor();
    await page.getByText('Pick a league from the rail on the left.').waitFor();

    await page.reload();
    await rail.getByText('No leagues').waitFor();
    assert.equal(await rail.getByRole('button', { name: LEAGUE_ITEM }).count(), 0, 'the choice survives a reload');

    await rail.getByRole('button', { name: 'Browse leagues' }).click();
    await dialog.getByRole('button', { name: 'Show all' }).click();
    await dialog.getByText(/hidden from your rail/).waitFor({ state: 'detached' });
    await page.keyboard.press('Escape');
    await rail.getByRole('button', { name: LEAGUE_ITEM }).waitFor();
    await context.close();
  });
});
