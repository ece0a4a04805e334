// The match player in Chromium against the stand-in's demo match: the video
// with its score overlay, playing, seeking by keys, and the set start markers
// and action rows that must land on the frame whose burnt-in scout clock reads
// that touch's time.

import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { resolve } from 'node:path';
import { before, describe, it } from 'node:test';

import { browserSuite } from '../support/browserSuite.mjs';
import { demoMatchVideo, findDemoMatch, setStarts, videoSecondOf } from '../support/demoMatch.mjs';
import { REPO_ROOT } from '../support/devserver.mjs';
import { openAnalysisScreen, scrubTo, seekStartedBy, VIDEO, waitForTime } from '../support/analysisVideo.mjs';

const COACH = 'coach@demo.rallyscope.app';
const WIDE = { width: 1400, height: 900 };
const SHOTS = resolve(REPO_ROOT, 'build/e2e-shots');
// Loading and seeking a video has no fixed duration on a loaded machine.
const SLOW = { timeout: 60_000 };

describe('match player', { timeout: 300_000 }, () => {
  const suite = browserSuite();
  let demo; // the stand-in's facts about its demo video
  let match;
  let starts;

  before(async () => {
    demo = await demoMatchVideo();
    const { access_token } = await suite.api.mintSession(COACH);
    match = await findDemoMatch(access_token);
    starts = await setStarts(access_token, match.id, demo);
    assert.ok(starts.length >= 2, 'the demo match has several sets');
    for (const start of starts) assert.equal(start.syncOffset, 0, `set ${start.setNumber} has no extra offset`);
  });

  const frame = () => 1 / demo.fps;

  async function openMatch() {
    const opened = await openAnalysisScreen(suite, COACH, WIDE, match.id);
    const { duration, src } = await videoState(opened.page);
    assert.equal(src, match.videos[0].video_url, 'the player streams the match video from the object store');
    assert.ok(Math.abs(duration - demo.seconds) < 1, `the stand-in serves the encoded demo video (${duration} s)`);
    return opened;
  }

  const videoState = (page) =>
    page.$eval(VIDEO, (v) => ({ time: v.currentTime, duration: v.duration, paused: v.paused, src: v.currentSrc }));

  const waitForPlaybackPast = (page, seconds) =>
    page.waitForFunction(([selector, past]) => document.querySelector(selector)?.currentTime > past, [VIDEO, seconds], SLOW);

  async function pause(page) {
    if (!(await videoState(page)).paused) await page.getByRole('button', { name: 'Pause', exact: true }).click();
    await page.waitForFunction((selector) => document.querySelector(selector)?.paused, VIDEO, SLOW);
  }

  async function shoot(page, name) {
    await mkdir(SHOTS, { recursive: true });
    await page.screenshot({ path: resolve(SHOTS, name) });
  }

  it('shows the video with its score overlay, plays, and seeks by keys within the video', async () => {
    const { context, page } = await openMatch();
    const overlay = page.getByTestId('score-overlay');

    await page.getByRole('button', { name: 'Play', exact: true }).click();
    await page.getByRole('button', { name: 'Pause', exact: true }).waitFor();
    await waitForPlaybackPast(page, 1);
    await pause(page);

    // The first rally comes after the warm-up; the board shows from there on.
    await scrubTo(page, Math.ceil(starts[0].videoSecond) + 1);
    await overlay.getByText('SET 1', { exact: true }).waitFor(SLOW);
    await overlay.getByText('SETS 0-0', { exact: true }).waitFor();
    await overlay.getByText('AUR', { exact: true }).waitFor();
    await overlay.getByText('TRE', { exact: true }).waitFor();

    const duration = (await videoState(page)).duration;
    const middle = Math.round(duration / 2);
    await scrubTo(page, middle);
    await page.keyboard.press('ArrowRight');
    await waitForTime(page, middle + 5);
    await page.keyboard.press('J');
    await waitForTime(page, middle);
    await page.keyboard.press('ArrowLeft');
    await waitForTime(page, middle - 5);
    await page.keyboard.press('L');
    await waitForTime(page, middle);

    // Both ends hold: a skip never leaves the video.
    await scrubTo(page, 2);
    await page.keyboard.press('J');
    await waitForTime(page, 0, 0);
    await scrubTo(page, Math.floor((duration - 2) * 10) / 10);
    await page.keyboard.press('ArrowRight');
    await waitForTime(page, 'end');
    await context.close();
  });

  it('a set start marker shows the frame of that set\'s first touch', async () => {
    const { context, page } = await openMatch();
    const { duration } = await videoState(page);
    const reachable = starts.filter((start) => start.videoSecond < duration);
    assert.ok(reachable.length >= 1, 'the video reaches the first set');

    const marker = (n) => page.getByRole('button', { name: `Set ${n} start`, exact: true });
    if ((await marker(1).count()) === 0) {
      await page.getByRole('button', { name: 'Toggle timeline marker layers' }).click();
      await page.getByRole('menuitemcheckbox', { name: 'Set starts' }).click();
      await page.keyboard.press('Escape');
    }
    // A set the video does not reach has no marker on its bar, or one at its very end.
    for (const start of reachable) {
      await marker(start.setNumber).waitFor(SLOW);
      const landed = await seekStartedBy(page, () => marker(start.setNumber).click());
      assert.ok(
        Math.abs(landed - start.videoSecond) <= frame(),
        `set ${start.setNumber} starts at ${start.action.local_timestamp}, video second ${start.videoSecond}; the player went to ${landed}`,
      );
      await page.getByTestId('score-overlay').getByText(`SET ${start.setNumber}`).waitFor(SLOW);
      await shoot(page, `player-set-${start.setNumber}-start-${start.action.local_timestamp.replaceAll('.', '-')}.png`);
    }
    await context.close();
  });

  it('an action clicked in the data panel shows its frame', async () => {
    const { context, page } = await openMatch();
    // The first rally's last touch: later than the set start, so this is not the marker's moment again.
    const [set1] = starts;
    const firstRally = Math.min(...set1.actions.map((a) => a.point.point_index));
    const touches = set1.actions.filter((a) => a.point.point_index === firstRally).sort((a, b) => a.action_index - b.action_index);
    const last = touches.at(-1);
    const expected = videoSecondOf(last.local_timestamp, demo);
    assert.ok(expected > set1.videoSecond, 'the rally lasts past its serve');

    await page.getByRole('tab', { name: 'Set 1' }).click();
    await page.getByRole('button', { name: 'Point 1', exact: true }).click();
    const rows = page.getByRole('region', { name: 'Point 1 actions' }).getByTitle('Play from this action', { exact: true });
    await rows.first().waitFor(SLOW);
    assert.equal(await rows.count(), touches.length, 'one row per touch of the rally');
    const landed = await seekStartedBy(page, () => rows.last().click());
    assert.ok(
      Math.abs(landed - expected) <= frame(),
      `the touch at ${last.local_timestamp} is at video second ${expected}; the player went to ${landed}`,
    );
    await shoot(page, `player-action-${last.local_timestamp.replaceAll('.', '-')}.png`);
    await context.close();
  });
});
