// Edition analytics in Chromium against the stand-in's full-season edition
// (thirty scouted matches): the page's coverage line, every view showing the
// figures the stand-in answers for the same request, a player opened from the
// leaderboard, the single-team choice kept across a reload, a narrow window,
// and the desktop workspace's analytics tab with the player in the right pane.

import assert from 'node:assert/strict';
import { before, describe, it } from 'node:test';

import { browserSuite, signedInPage } from '../support/browserSuite.mjs';
import { askStandIn, fullSeason, SEASON_LEAGUE, SEASON_YEAR } from '../support/fullSeason.mjs';
import { saveShot } from '../support/screenshots.mjs';

const COACH = 'coach@demo.rallyscope.app';
const WIDE = { width: 1400, height: 1000 };
const NARROW = { width: 420, height: 860 };
const WORKSPACE = { width: 1280, height: 800 };
// Reading the season's scout files and adding them up takes seconds on a loaded machine.
const SLOW = { timeout: 60_000 };

/** A fraction as the tables print it: 0.5833 → "58.3%". */
const percent = (fraction) => `${(fraction * 100).toFixed(1)}%`;

describe('edition analytics', { timeout: 600_000 }, () => {
  const suite = browserSuite();
  let token;
  let edition;
  let quality;
  let teams; // the pickable teams, by name

  before(async () => {
    ({ access_token: token } = await suite.api.mintSession(COACH));
    ({ edition, quality, teams } = await fullSeason(token));
    assert.ok(teams.length >= 2, 'at least two teams of the season have scouted matches');
  });

  const coverage = () => `${quality.matches_attributed} of ${quality.matches_total} matches have verified scout data`;
  const editionPath = (view, params = {}) => [`/analytics/league-editions/${edition.id}/${view}`, params];
  const teamPath = (team, view, params = {}) => [`/analytics/teams/${team.id}/${view}`, { edition_id: edition.id, ...params }];

  async function openPage(viewport) {
    const opened = await signedInPage(suite, COACH, viewport);
    await opened.page.goto(`${suite.web.origin}/app/home/analytics/${edition.id}`);
    await opened.page.getByText(coverage()).waitFor(SLOW);
    return opened;
  }

  const viewTab = (scope, label) => scope.getByRole('tablist', { name: 'Analytics view' }).getByRole('tab', { name: label, exact: true });

  async function showView(scope, label) {
    await viewTab(scope, label).click();
    assert.equal(await viewTab(scope, label).getAttribute('aria-selected'), 'true', `${label} is the shown view`);
  }

  /** Picks `team` in the view's team menu unless the trigger already names it; the menu closes afterwards. */
  async function pickTeam(page, view, team) {
    const trigger = view.getByRole('button', { name: /^Teams: / });
    if ((await trigger.getAttribute('aria-label')) === `Teams: ${team.name}`) return;
    await trigger.click();
    await page.getByRole('menuitemcheckbox', { name: team.name }).click();
    if ((await page.getByRole('menu').count()) > 0) await page.keyboard.press('Escape');
    await page.getByRole('menu').waitFor({ state: 'detached' });
  }

  const boardRows = (scope) => scope.getByRole('region', { name: 'Leaderboard' }).locator('tbody tr.an-board__row');
  // The cell's text as written: a share sits on a line of its own under its count.
  const cellText = async (row, column) => ((await row.locator(`td.an-board__col--${column}`).textContent()) ?? '').trim();

  async function shot(page, name) {
    await saveShot(`analytics-${name}.png`, await page.screenshot());
  }

  it('the page: coverage, the attack leaderboard as the stand-in ranks it, and a player opened from it', async () => {
    const { context, page } = await openPage(WIDE);
    assert.equal(await viewTab(page, 'Leaderboard').getAttribute('aria-selected'), 'true', 'the leaderboard shows first');
    const board = page.getByRole('region', { name: 'Leaderboard' });
    await boardRows(page).first().waitFor(SLOW);
    await shot(page, 'leaderboard-wide');

    await board.getByRole('radio', { name: 'Attack', exact: true }).click();
    const [path, params] = editionPath('leaderboard', {
      skill: 'attack', metric: 'efficiency', min_total: 15, min_matches: 3, limit: 50, page: 1,
    });
    const answer = await askStandIn(token, path, params);
    const top = answer.entries[0];
    assert.ok(top && top.total > 0, 'the stand-in ranks attackers of the season');
    const first = boardRows(page).first();
    await first.filter({ hasText: top.player_name }).waitFor(SLOW);
    assert.equal(await boardRows(page).count(), answer.entries.length, 'one row per player on the page');
    assert.equal(await cellText(first, 'rank'), String(top.rank));
    assert.equal(await cellText(first, 'total'), String(top.total), 'attempts as the stand-in counts them');
    assert.equal(await cellText(first, 'positive'), percent(top.kill_pct), 'kill rate as the stand-in counts it');
    assert.equal(await cellText(first, 'metric'), percent(top.efficiency));
    assert.equal(await cellText(first, 'matches'), `${top.matches}/${top.team_matches} (${percent(top.matches / top.team_matches)})`);
    await shot(page, 'leaderboard-attack-wide');

    // The dialog holds the player's drawer; its per-match attacks add up to the leaderboard's attempts.
    await first.click();
    const dialog = page.getByRole('dialog', { name: top.player_name });
    await dialog.waitFor(SLOW);
    await dialog.getByRole('radio', { name: 'Attack', exact: true }).click();
    const perMatch = dialog.getByRole('region', { name: 'Per Match' });
    await perMatch.locator('tbody tr').first().waitFor(SLOW);
    const totals = await perMatch.locator('tbody tr td:nth-child(5)').allInnerTexts();
    assert.ok(totals.length > 0 && totals.length <= top.matches, 'a line per match the player attacked in');
    assert.equal(totals.reduce((sum, text) => sum + Number(text), 0), top.total, 'the per-match attacks add up to the attempts');
    await shot(page, 'player-dialog-wide');
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
    await context.close();
  });

  it('the page: every view shows the season\'s figures', async () => {
    const { context, page } = await openPage(WIDE);
    const [home, away] = teams;

    await showView(page, 'Rating');
    const pca = await askStandIn(token, ...editionPath('pca'));
    assert.ok(pca.entries.length > 0, 'the stand-in rates point creation');
    const rated = page.getByRole('region', { name: 'Point Creation Action' }).locator('tbody tr');
    await rated.first().filter({ hasText: pca.entries[0].player_name }).waitFor(SLOW);
    assert.equal(await rated.count(), pca.entries.length);
    assert.equal((await rated.first().locator('td.an-rated__value').innerText()).trim(), pca.entries[0].pca.toFixed(1));
    await shot(page, 'rating-wide');

    await showView(page, 'Teams');
    const teamsView = page.getByRole('region', { name: 'Teams' });
    await teamsView.getByRole('button', { name: 'Teams: Pick Teams' }).click();
    for (const team of [home, away]) await page.getByRole('menuitemcheckbox', { name: team.name }).click();
    await page.keyboard.press('Escape');
    const compared = await askStandIn(token, ...editionPath('team-comparison', { team_ids: `${home.id},${away.id}`, skill: 'serve' }));
    assert.equal(compared.teams.length, 2, 'the stand-in compares both teams');
    for (const side of compared.teams) {
      const name = teams.find((team) => team.id === side.team_id).name;
      const card = teamsView.locator('.an-side').filter({ hasText: name });
      await card.getByText(`${side.matches} ${side.matches === 1 ? 'match' : 'matches'} · ${side.total} actions`).waitFor(SLOW);
      await card.getByRole('img', { name: `Efficiency ${percent(side.efficiency)}` }).waitFor();
    }
    await shot(page, 'teams-wide');

    await showView(page, 'Rotations');
    const rotations = page.getByRole('region', { name: 'Rotations' });
    await pickTeam(page, rotations, home);
    const starts = await askStandIn(token, ...teamPath(home, 'setter-start-distribution'));
    assert.ok(starts.total_sets > 0);
    const panel = rotations.getByRole('region', { name: `Starting rotation · ${home.name}` });
    await panel.getByText(new RegExp(`^${starts.total_sets} sets analyzed`)).waitFor(SLOW);
    const topZone = [...starts.by_zone].sort((a, b) => b.count - a.count)[0];
    await panel.getByText(`(${topZone.count})`, { exact: false }).first().waitFor();
    await shot(page, 'rotations-wide');

    await showView(page, 'Tactical');
    const tacticalView = page.getByRole('region', { name: 'Tactical' });
    await pickTeam(page, tacticalView, home);
    const tactical = await askStandIn(token, ...teamPath(home, 'tactical'));
    assert.ok(tactical.total_rallies > 0);
    await tacticalView.getByText(`${tactical.total_rallies} rallies`, { exact: true }).waitFor(SLOW);
    const rotationRows = tacticalView.getByRole('table', { name: 'Rotations' }).locator('tbody tr');
    assert.equal(await rotationRows.count(), tactical.by_rotation.length, 'a row per setter rotation');
    await tacticalView.getByText(percent(tactical.so_pct), { exact: true }).first().waitFor();
    await shot(page, 'tactical-wide');

    await showView(page, 'Situations');
    const situationsView = page.getByRole('region', { name: 'Situations' });
    await pickTeam(page, situationsView, home);
    const contextual = await askStandIn(token, ...teamPath(home, 'contextual'));
    const situations = situationsView.getByRole('region', { name: `Situations · ${home.name}` });
    await situations.getByText(`${contextual.total_rallies} rallies`).waitFor(SLOW);
    await situations.getByText(percent(contextual.baseline_win_pct), { exact: true }).first().waitFor();
    assert.equal(await situations.locator('li').count(), contextual.splits.length, 'a row per situation');
    await shot(page, 'situations-wide');

    await showView(page, 'Heatmap');
    const heatmapView = page.getByRole('region', { name: 'Heatmap' });
    await pickTeam(page, heatmapView, home);
    const zones = await askStandIn(token, ...teamPath(home, 'attack-zones'));
    assert.ok(zones.total_attacks > 0);
    const heat = heatmapView.getByRole('region', { name: `Attack zones · ${home.name}` });
    await heat.getByText(`${zones.total_attacks} attacks`).waitFor(SLOW);
    await heat.getByRole('group', { name: 'Attack zones court' }).first().waitFor();
    await shot(page, 'heatmap-wide');

    // The opponent page puts all four for one team together, none of them empty.
    await showView(page, 'Opponent');
    const opponent = page.getByRole('region', { name: 'Opponent' });
    await pickTeam(page, opponent, away);
    const awayStarts = await askStandIn(token, ...teamPath(away, 'setter-start-distribution'));
    const awayTactical = await askStandIn(token, ...teamPath(away, 'tactical'));
    const awayContext = await askStandIn(token, ...teamPath(away, 'contextual'));
    const awayZones = await askStandIn(token, ...teamPath(away, 'attack-zones'));
    const section = (title) => opponent.getByRole('region', { name: title, exact: true });
    await section('Rotations').getByText(new RegExp(`^${awayStarts.total_sets} sets analyzed`)).waitFor(SLOW);
    await section('Tactical').getByText(`${awayTactical.total_rallies} rallies`, { exact: true }).waitFor(SLOW);
    await section('Situations').getByText(`${awayContext.total_rallies} rallies`).waitFor(SLOW);
    await section('Attack Heatmap').getByText(`${awayZones.total_attacks} attacks`).waitFor(SLOW);
    await shot(page, 'opponent-wide');

    await showView(page, 'Guide');
    const guide = page.getByRole('region', { name: 'Guide' });
    await guide.getByText('Plain-language guide to every metric in these tabs.').waitFor();
    assert.ok((await guide.locator('dt').count()) > 5, 'the glossary lists the metrics');
    assert.ok((await guide.getByText('Coach:').count()) > 5, 'each metric has its note for the coach');
    await shot(page, 'guide-wide');
    await context.close();
  });

  it('a single-team view keeps its team for the edition after a reload', async () => {
    const { context, page } = await openPage(WIDE);
    const team = teams.at(-1);
    await showView(page, 'Heatmap');
    await pickTeam(page, page.getByRole('region', { name: 'Heatmap' }), team);
    await page.getByRole('region', { name: `Attack zones · ${team.name}` }).waitFor(SLOW);

    await page.reload();
    await page.getByText(coverage()).waitFor(SLOW);
    await showView(page, 'Heatmap');
    const heatmapView = page.getByRole('region', { name: 'Heatmap' });
    await heatmapView.getByRole('button', { name: `Teams: ${team.name}` }).waitFor(SLOW);
    await heatmapView.getByRole('region', { name: `Attack zones · ${team.name}` }).waitFor(SLOW);
    // The choice belongs to the edition, so the other single-team views start with it too.
    await showView(page, 'Tactical');
    await page.getByRole('region', { name: 'Tactical' }).getByRole('button', { name: `Teams: ${team.name}` }).waitFor(SLOW);
    await context.close();
  });

  it('a narrow window shows the coverage, the leaderboard and the opponent page', async () => {
    const { context, page } = await openPage(NARROW);
    await boardRows(page).first().waitFor(SLOW);
    await shot(page, 'leaderboard-narrow');
    await showView(page, 'Opponent');
    const opponent = page.getByRole('region', { name: 'Opponent' });
    await pickTeam(page, opponent, teams[0]);
    await opponent.getByRole('region', { name: 'Attack Heatmap', exact: true }).getByText(/^\d+ attacks$/).waitFor(SLOW);
    await shot(page, 'opponent-narrow');
    await context.close();
  });

  it('the workspace: the analytics tab of the selected edition, a player shown in the right pane', async () => {
    const { context, page } = await signedInPage(suite, COACH, WORKSPACE);
    await page.goto(`${suite.web.origin}/app/home/s/${edition.id}`);
    const tab = page.getByRole('region', { name: 'Edition analytics' });
    await tab.getByRole('heading', { name: `${SEASON_LEAGUE} · ${SEASON_YEAR}` }).waitFor(SLOW);
    await tab.getByText(coverage()).waitFor(SLOW);

    // The same default leaderboard as the page: serve, qualified players.
    const [path, params] = editionPath('leaderboard', {
      skill: 'serve', metric: 'efficiency', min_total: 10, min_matches: 3, limit: 50, page: 1,
    });
    const top = (await askStandIn(token, path, params)).entries[0];
    const first = boardRows(tab).first();
    await first.filter({ hasText: top.player_name }).waitFor(SLOW);
    assert.equal(await cellText(first, 'total'), String(top.total));
    await shot(page, 'workspace-leaderboard');

    await first.click();
    const pane = page.getByRole('complementary', { name: 'Player Stats' });
    await pane.getByText(top.player_name).first().waitFor(SLOW);
    await shot(page, 'workspace-player');
    await context.close();
  });
});
