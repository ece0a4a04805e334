// The analysis data panel in Chromium against the stand-in's demo match: an
// action search whose count is the stand-in's own, an action row that seeks
// the video to its moment, a per-action sync that survives a reload, and the
// Stats and Players tabs showing the numbers the stand-in's answers hold.

import assert from 'node:assert/strict';
import { before, describe, it } from 'node:test';

import { browserSuite } from '../support/browserSuite.mjs';
import { demoMatchVideo, findDemoMatch, setStarts, videoSecondOf } from '../support/demoMatch.mjs';
import { API_BASE } from '../support/devserver.mjs';
import { openAnalysisScreen, scrubTo, seekStartedBy, waitForVideo } from '../support/analysisVideo.mjs';

const COACH = 'coach@demo.rallyscope.app';
const WIDE = { width: 1400, height: 900 };
// Loading and searching have no fixed duration on a loaded machine.
const SLOW = { timeout: 60_000 };

/** The stand-in's answer to a GET, or to a POST of `body`, as the panel would ask it. */
async function ask(accessToken, path, body) {
  const response = await fetch(`${API_BASE}${path}`, {
    method: body === undefined ? 'GET' : 'POST',
    headers: { authorization: `Bearer ${accessToken}`, ...(body === undefined ? {} : { 'content-type': 'application/json' }) },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  if (!response.ok) throw new Error(`${path} -> HTTP ${response.status}: ${await response.text()}`);
  return (await response.json()).data;
}

describe('analysis data panel', { timeout: 300_000 }, () => {
  const suite = browserSuite();
  let token;
  let demo;
  let match;
  let starts;
  let actions; // every touch of the primary scout file, in playing order
  const pointIndexes = new Map(); // set id → its points' indexes, in the order the set tab lists them

  before(async () => {
    demo = await demoMatchVideo();
    ({ access_token: token } = await suite.api.mintSession(COACH));
    match = await findDemoMatch(token);
    starts = await setStarts(token, match.id, demo);
    const sets = await ask(token, `/matches/${match.id}/scout/sets`);
    actions = [];
    for (const set of [...sets].sort((a, b) => a.set_number - b.set_number)) {
      actions.push(...(await ask(token, `/matches/scout/sets/${set.id}/actions`)));
      const points = await ask(token, `/matches/scout/sets/${set.id}/points`);
      pointIndexes.set(set.id, points.map((point) => point.point_index).sort((a, b) => a - b));
    }
  });

  const frame = () => 1 / demo.fps;

  const openMatch = () => openAnalysisScreen(suite, COACH, WIDE, match.id);

  const tab = (page, name) => page.getByRole('tab', { name, exact: true });

  /** The row of one action, wherever the panel lists it: the row that plays, holding that action's box. */
  const actionRow = (page, id) =>
    page.getByTitle('Play from this action', { exact: true }).filter({
      has: page.getByRole('checkbox', { name: `Select action ${id}`, exact: true }),
    });

  /** The colour state of a row's sync button: default, anchored or override. */
  const syncState = (row) => row.getByRole('button', { name: 'Sync Action' }).getAttribute('data-sync-state');

  /** Opens the point of `action` in its set tab and answers the action's row. */
  async function showAction(page, action) {
    const start = starts.find((s) => s.setId === action.point.set_id);
    await tab(page, `Set ${start.setNumber}`).click();
    const number = pointIndexes.get(action.point.set_id).indexOf(action.point.point_index) + 1;
    const trigger = page.getByRole('button', { name: `Point ${number}`, exact: true });
    if ((await trigger.getAttribute('aria-expanded')) !== 'true') await trigger.click();
    const row = actionRow(page, action.id);
    await row.waitFor(SLOW);
    return row;
  }

  /** The jersey with the most touches of `skill`, so the filter keeps a fair number of rows. */
  function busiestJersey(skill) {
    const counts = new Map();
    for (const a of actions) if (a.skill === skill) counts.set(a.player_number, (counts.get(a.player_number) ?? 0) + 1);
    return [...counts].sort((a, b) => b[1] - a[1] || a[0] - b[0])[0][0];
  }

  /** Clicks the row and checks the video went to `expected`, within one frame. */
  async function assertRowSeeksTo(page, row, expected, what) {
    const landed = await seekStartedBy(page, () => row.click());
    assert.ok(Math.abs(landed - expected) <= frame(), `${what} is at video second ${expected}; the player went to ${landed}`);
  }

  it('a search on one skill and one player counts what the stand-in finds, and its rows play their moment', async () => {
    const jersey = busiestJersey('attack');
    const found = await ask(token, `/matches/${match.id}/scout/actions/search`, {
      skills: ['attack'],
      player_numbers: [jersey],
    });
    assert.ok(found.length > 0, `jersey ${jersey} attacks in the demo match`);
    assert.ok(found.length < actions.filter((a) => a.skill === 'attack').length, 'the player filter narrows the attacks');

    const { context, page } = await openMatch();
    // From a set tab the panel moves to the results; from Stats it would stay there.
    await tab(page, 'Set 1').click();
    await page.getByRole('button', { name: 'Advanced Filters' }).click();
    await page.getByText('Filter match actions by team, skill, or court metrics.').waitFor(SLOW);
    await page.getByRole('button', { name: 'Attack', exact: true }).click();
    await page.getByRole('button', { name: `#${jersey}`, exact: true }).click();
    await page.getByRole('button', { name: 'Apply Filters' }).click();

    const results = tab(page, `Search (${found.length})`);
    await results.waitFor(SLOW);
    assert.equal(await results.getAttribute('aria-selected'), 'true', 'the panel switches to the results');
    for (const action of found) await actionRow(page, action.id).waitFor(SLOW);
    const listed = page.getByRole('list', { name: 'Search results' }).getByRole('checkbox', { name: /^Select action / });
    assert.equal(await listed.count(), found.length, 'one row per touch found');

    // The video covers the first set; a result from it shows its own moment.
    const shown = found.find((a) => a.point.set_id === starts[0].setId && a.local_timestamp?.trim());
    await assertRowSeeksTo(page, actionRow(page, shown.id), videoSecondOf(shown.local_timestamp, demo), `the attack at ${shown.local_timestamp}`);
    await context.close();
  });

  it('a set tab\'s action plays its scouted moment, and once synced on its own keeps its new one after a reload', async () => {
    const { context, page } = await openMatch();
    const [set1] = starts;
    const secondRally = [...new Set(set1.actions.map((a) => a.point.point_index))].sort((a, b) => a - b)[1];
    const serve = set1.actions.find((a) => a.point.point_index === secondRally && a.skill === 'service');
    const scouted = videoSecondOf(serve.local_timestamp, demo);
    // Somewhere the scout clock does not put it, on a frame boundary.
    const moved = Math.round((scouted + 7.3) * demo.fps) / demo.fps;

    const next = set1.actions.find((a) => a.point.point_index === secondRally && a.action_index === serve.action_index + 1);
    const nextExpected = videoSecondOf(next.local_timestamp, demo);

    let row = await showAction(page, serve);
    assert.equal(await syncState(row), 'default', 'nothing re-aligned yet');
    await assertRowSeeksTo(page, row, scouted, `the serve at ${serve.local_timestamp}`);
    await scrubTo(page, moved);
    await row.getByRole('button', { name: 'Sync Action' }).click();
    await page.getByText('Adjust video synchronization for this set.').waitFor(SLOW);
    await page.getByRole('button', { name: /Apply only this action/ }).click();
    await page.getByText('Sync applied to this action only (Isolated)').waitFor(SLOW);
    assert.equal(await syncState(row), 'override');

    await page.reload();
    await waitForVideo(page);
    row = await showAction(page, serve);
    assert.equal(await syncState(row), 'override', 'the override outlives the reload');
    await assertRowSeeksTo(page, row, moved, 'the synced serve');

    // Its neighbour in the rally keeps the scouted moment.
    const nextRow = actionRow(page, next.id);
    assert.equal(await syncState(nextRow), 'default');
    await assertRowSeeksTo(page, nextRow, nextExpected, `the touch after it, at ${next.local_timestamp}`);
    await context.close();
  });

  it('the Stats tab shows the stand-in\'s match statistics', async () => {
    const stats = await ask(token, `/matches/${match.id}/scout/stats`, {});
    const { context, page } = await openMatch();
    await tab(page, 'Stats').click();

    const percent = (value) => `${value.toFixed(1)}%`;
    const lines = async (testId) => (await page.getByTestId(testId).innerText()).split('\n').map((line) => line.trim());
    await page.getByTestId('stats-box-sideout').getByText('Side-out %').waitFor(SLOW);
    for (const [testId, title, field] of [
      ['stats-box-sideout', 'Side-out %', 'sideout_rate'],
      ['stats-box-breakpoint', 'Break-point %', 'breakpoint_rate'],
    ]) {
      const values = (await lines(testId)).filter((line) => /^-?\d+\.\d%$/.test(line));
      assert.deepEqual(values, [percent(stats.home[field]), percent(stats.away[field])], `${title}, home then away`);
    }
    for (const [card, skill] of [['Attack', 'attack'], ['Service', 'service'], ['Reception', 'reception'], ['Block', 'block']]) {
      const shown = await lines(`stats-card-${skill}`);
      assert.equal(shown[0], card);
      const expected = ['home', 'away'].map((side) => stats[side].skills[skill] ?? { points: 0, total: 0 });
      assert.deepEqual(
        shown.filter((line) => line.includes(' / ')),
        expected.map((record) => `${record.points} / ${record.total}`),
        `${card}: points / total, home then away`,
      );
    }
    await context.close();
  });

  it('the Players tab ranks the players of the stand-in\'s match player statistics', async () => {
    const { players } = await ask(token, `/analytics/matches/${match.id}/player-stats`);
    const wholeMatch = (player, skill) => player.rows.find((row) => row.set_number === 0 && (!skill || row.skill === skill));
    const home = players.filter((player) => player.team_id === match.home_team_id && wholeMatch(player));
    assert.ok(home.length > 0, 'the demo match is aggregated');
    const attackers = home.filter((player) => wholeMatch(player, 'attack'));
    const top = attackers.reduce((best, player) =>
      wholeMatch(player, 'attack').total > wholeMatch(best, 'attack').total ? player : best,
    );
    const attack = wholeMatch(top, 'attack');

    const { context, page } = await openMatch();
    await tab(page, 'Players').click();
    await page.getByText(`${home.length} players · ranked by points`, { exact: true }).waitFor(SLOW);
    assert.equal(await page.getByText('Computed live from the scout file', { exact: false }).count(), 0, 'server figures, no banner');

    await page.getByRole('radio', { name: 'Attack', exact: true }).click();
    await page.getByText(`${attackers.length} players · ranked by points`, { exact: true }).waitFor(SLOW);
    // The attack line: its short code, the touches, then the kill rate.
    const shown = (await page.locator(`[data-player-jersey="${top.player_number}"]`).innerText()).split('\n');
    const at = shown.indexOf('ATK');
    assert.ok(at >= 0, `#${top.player_number} has an attack line: ${JSON.stringify(shown)}`);
    assert.deepEqual(shown.slice(at + 1, at + 3), [String(attack.total), `${(attack.positive_pct * 100).toFixed(1)}% kill`]);
    await context.close();
  });
});
