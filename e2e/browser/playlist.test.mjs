// Playlists and clip export in Chromium against the stand-in's demo match:
// three ticked touches become the playlist in scouted order, Previous and Next
// move the video to each touch less the padding before it, the merged export
// shows its progress and arrives as one download whose length is the sum of
// the padded clips, the playlist page shows the same playlist beside the
// player, and a single row's clip button downloads one playable clip.

import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { openAnalysisScreen, seekStartedBy, waitForVideo } from '../support/analysisVideo.mjs';
import { browserSuite } from '../support/browserSuite.mjs';
import { demoMatchVideo, findDemoMatch, setStarts, videoSecondOf } from '../support/demoMatch.mjs';
import { API_BASE } from '../support/devserver.mjs';
import { probeMedia } from '../support/mediaProbe.mjs';
import { saveShot } from '../support/screenshots.mjs';

const COACH = 'coach@demo.rallyscope.app';
const WIDE = { width: 1400, height: 900 };
// Loading, seeking and cutting clips have no fixed duration on a loaded machine.
const SLOW = { timeout: 120_000 };
// Padding the playlist runs with; the single clip keeps the defaults (none before, 3 s after).
const BEFORE = 1;
const AFTER = 3;
const DEFAULT_AFTER = 3;

async function apiGet(accessToken, path) {
  const response = await fetch(`${API_BASE}${path}`, { headers: { authorization: `Bearer ${accessToken}` } });
  if (!response.ok) throw new Error(`GET ${path} -> HTTP ${response.status}: ${await response.text()}`);
  return (await response.json()).data;
}

/** The playlist's order: scout parser ids as numbers when both parse, else the scout clock as text. */
function playlistOrder(a, b) {
  const x = Number(a.parser_id);
  const y = Number(b.parser_id);
  if (a.parser_id != null && b.parser_id != null && Number.isFinite(x) && Number.isFinite(y)) return x - y;
  return String(a.local_timestamp ?? '').localeCompare(String(b.local_timestamp ?? ''));
}

describe('playlist and clip export', { timeout: 600_000 }, () => {
  const suite = browserSuite();
  let demo;
  let match;
  let set1; // the first set's start, with its timed touches
  let points; // the first set's point indexes, in the order its tab lists them
  let folder; // where downloads are saved for ffprobe

  before(async () => {
    folder = await mkdtemp(join(tmpdir(), 'rs-clips-'));
    demo = await demoMatchVideo();
    const { access_token: token } = await suite.api.mintSession(COACH);
    match = await findDemoMatch(token);
    [set1] = await setStarts(token, match.id, demo);
    assert.equal(set1.syncOffset, 0, 'the first set has no extra offset');
    points = (await apiGet(token, `/matches/scout/sets/${set1.setId}/points`)).map((p) => p.point_index).sort((a, b) => a - b);
  });

  after(() => rm(folder, { recursive: true, force: true }));

  const frame = () => 1 / demo.fps;

  /** The timed touches of the set's `n`th point (from 1), in playing order. */
  const touchesOf = (n) =>
    set1.actions.filter((a) => a.point.point_index === points[n - 1]).sort((a, b) => a.action_index - b.action_index);

  async function openPoint(page, n) {
    const trigger = page.getByRole('button', { name: `Point ${n}`, exact: true });
    if ((await trigger.getAttribute('aria-expanded')) !== 'true') await trigger.click();
    await page.getByRole('region', { name: `Point ${n} actions` }).getByTitle('Play from this action').first().waitFor(SLOW);
  }

  /** Saves the download `act` starts under the folder; answers its suggested name and saved path. */
  async function downloadBy(page, act) {
    const [download] = await Promise.all([page.waitForEvent('download', SLOW), act()]);
    const path = join(folder, `${Date.now()}-${download.suggestedFilename()}`);
    await download.saveAs(path);
    return { name: download.suggestedFilename(), path };
  }

  /** Steps the padding named `label` up from its default of 0 to `seconds`, half a second a click. */
  async function padFromZero(page, label, seconds) {
    await page.getByRole('button', { name: 'Playback & Export Settings' }).click();
    await page.getByText('Playback Settings', { exact: true }).waitFor();
    const stepper = page.getByRole('group', { name: label, exact: true });
    for (let at = 0; at < seconds; at += 0.5) await stepper.getByRole('button', { name: 'Increase' }).click();
    await stepper.getByText(`${seconds}s`, { exact: true }).waitFor();
    await page.keyboard.press('Escape');
  }

  /**
   * The analysis screen with `ticked` ticked in the first set's timeline, in
   * that order, showing them in the data panel's playlist; checks that the
   * playlist lists them in scouted order, and answers that order.
   */
  async function openPlaylist(ticked) {
    const opened = await openAnalysisScreen(suite, COACH, WIDE, match.id);
    const { page } = opened;
    await page.getByRole('tab', { name: 'Set 1', exact: true }).click();
    for (const n of new Set(ticked.map((a) => points.indexOf(a.point.point_index) + 1))) await openPoint(page, n);
    for (const action of ticked) await page.getByRole('checkbox', { name: `Select action ${action.id}`, exact: true }).check();
    await page.getByRole('button', { name: 'View selected actions in playlist' }).click();
    const expected = [...ticked].sort(playlistOrder);
    await assertListed(page, expected);
    return { ...opened, expected };
  }

  async function assertListed(page, expected) {
    await page.getByText(`${expected.length} Actions`, { exact: true }).waitFor(SLOW);
    const listed = page.getByRole('list', { name: 'Playlist actions' }).getByRole('checkbox', { name: /^Select action / });
    await listed.nth(expected.length - 1).waitFor(SLOW);
    assert.deepEqual(
      await listed.evaluateAll((boxes) => boxes.map((box) => box.getAttribute('aria-label'))),
      expected.map((a) => `Select action ${a.id}`),
      'the playlist lists the ticked touches in scouted order',
    );
    await page.getByText(`1 / ${expected.length}`, { exact: true }).waitFor();
  }

  /** Steps with `button` to the `index`th of `expected` and checks the video went to its moment less `before`. */
  async function stepTo(page, button, expected, index, before) {
    const landed = await seekStartedBy(page, () => button.click());
    const want = Math.max(0, videoSecondOf(expected[index].local_timestamp, demo) - before);
    assert.ok(Math.abs(landed - want) <= frame(), `action ${index + 1} starts at ${want}; the video went to ${landed}`);
    await page.getByText(`${index + 1} / ${expected.length}`, { exact: true }).waitFor();
  }

  it('ticked touches play in order from the playlist and export as one merged clip', async () => {
    const [serve1, ...rest1] = touchesOf(1);
    const last1 = rest1.at(-1);
    const [serve2] = touchesOf(2);
    assert.ok(last1 && serve2, 'the first two rallies have timed touches');
    // Ticked out of order: the playlist sorts them.
    const { context, page, expected } = await openPlaylist([serve2, last1, serve1]);
    await padFromZero(page, 'Seconds Before', BEFORE);
    await saveShot('browser-playlist-view.png', await page.screenshot());

    const next = page.getByRole('button', { name: 'Next', exact: true });
    const previous = page.getByRole('button', { name: 'Previous', exact: true });
    assert.equal(await previous.isDisabled(), true, 'Previous is disabled on the first action');
    for (let i = 1; i < expected.length; i += 1) await stepTo(page, next, expected, i, BEFORE);
    assert.equal(await next.isDisabled(), true, 'Next is disabled on the last action');
    for (let i = expected.length - 2; i >= 0; i -= 1) await stepTo(page, previous, expected, i, BEFORE);
    assert.equal(await previous.isDisabled(), true, 'Previous is disabled again on the first action');

    const merged = await downloadBy(page, async () => {
      await page.getByRole('button', { name: 'Export', exact: true }).click();
      await page.getByText('Exporting', { exact: true }).waitFor(SLOW);
      await page.getByText(/^\d+%$/).first().waitFor(SLOW);
      await saveShot('browser-playlist-exporting.png', await page.screenshot());
    });
    assert.equal(merged.name, 'Rallyscope_clips.mp4');
    await page.getByText('Clips downloaded — check your Downloads folder').waitFor(SLOW);
    const probed = await probeMedia(merged.path);
    assert.equal(probed.videoStreams, 1, 'the merged clip has a video stream');
    const sum = expected.length * (BEFORE + AFTER);
    assert.ok(Math.abs(probed.duration - sum) <= 1, `the merged clip lasts ${probed.duration} s, the padded clips ${sum} s`);
    // The export is over: the button is back.
    await page.getByRole('button', { name: 'Export', exact: true }).waitFor(SLOW);
    await context.close();
  });

  it('the playlist page shows the same playlist beside the player, under the full match header', async () => {
    const [serve1] = touchesOf(1);
    const [serve2] = touchesOf(2);
    const { context, page, expected } = await openPlaylist([serve2, serve1]);
    await page.getByRole('link', { name: 'Open playlist page' }).click();
    await page.waitForURL(`**/app/home/m/${match.id}/playlist`);
    await waitForVideo(page);
    await assertListed(page, expected);
    assert.equal(await page.getByRole('button', { name: 'Back to analysis' }).count(), 0, 'the page has no way back to the actions');
    // The full header names both teams as the scout file does.
    await page.getByText(match.scout_summary.home_team_name, { exact: true }).first().waitFor(SLOW);
    await page.getByText(match.scout_summary.away_team_name, { exact: true }).first().waitFor(SLOW);
    await stepTo(page, page.getByRole('button', { name: 'Next', exact: true }), expected, 1, 0);
    await saveShot('browser-playlist-page.png', await page.screenshot());
    await context.close();
  });

  it('a row\'s clip button downloads that touch as a playable clip', async () => {
    const [serve] = touchesOf(1);
    const { context, page } = await openAnalysisScreen(suite, COACH, WIDE, match.id);
    await page.getByRole('tab', { name: 'Set 1', exact: true }).click();
    await openPoint(page, 1);
    const row = page.getByTitle('Play from this action', { exact: true }).filter({
      has: page.getByRole('checkbox', { name: `Select action ${serve.id}`, exact: true }),
    });
    const clip = await downloadBy(page, () => row.getByRole('button', { name: 'Download Action Video' }).click());
    assert.equal(clip.name, `Action_${serve.id}.mp4`);
    await page.getByText('Clip downloaded — check your Downloads folder').waitFor(SLOW);
    const probed = await probeMedia(clip.path);
    assert.equal(probed.videoStreams, 1, 'the clip has a video stream');
    assert.ok(Math.abs(probed.duration - DEFAULT_AFTER) <= 0.5, `the clip lasts ${probed.duration} s`);
    await context.close();
  });
});
