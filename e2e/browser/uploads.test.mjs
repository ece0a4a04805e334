// Uploads through the data panel in Chromium, as Aurora's head coach, on a
// fixture of Aurora's that has neither scout data nor a video: a real scout
// file of another league is kept, its teams questioned in Check This Match,
// and its sets are listed once the stand-in has read it; a video made on the
// spot uploads in parts as a background task whose card shows its progress,
// and then plays in the match's player.

import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { VIDEO, waitForVideo } from '../support/analysisVideo.mjs';
import { browserSuite, signedInPage } from '../support/browserSuite.mjs';
import { saveShot } from '../support/screenshots.mjs';
import {
  SCOUT_FIXTURE,
  SCOUT_FIXTURE_TEAMS,
  apiGet,
  assertProgressMoved,
  bareAuroraMatch,
  makeTestVideo,
  recordUploadProgress,
} from '../support/uploadFiles.mjs';

const COACH = 'coach@demo.rallyscope.app';
const WIDE = { width: 1400, height: 900 };
// Reading a scout file, uploading parts and loading a video have no fixed duration on a loaded machine.
const SLOW = { timeout: 120_000 };

describe('match uploads in the browser', { timeout: 600_000 }, () => {
  const suite = browserSuite();
  let folder;
  let video;
  let token;
  let match;
  let opened;

  before(async () => {
    folder = await mkdtemp(join(tmpdir(), 'rs-uploads-'));
    video = await makeTestVideo(folder);
    ({ access_token: token } = await suite.api.mintSession(COACH));
    match = await bareAuroraMatch(token, 'Round 9');
    opened = await signedInPage(suite, COACH, WIDE);
    await opened.page.goto(`${suite.web.origin}/app/home/m/${match.id}`);
    await opened.page.getByText('No Match Video', { exact: true }).waitFor(SLOW);
  });

  after(async () => {
    await opened?.context.close();
    await rm(folder, { recursive: true, force: true });
  });

  /** Opens the data panel's media menu entry `entry`. */
  async function openMenuEntry(page, entry) {
    await page.getByRole('button', { name: 'More actions' }).click();
    await page.getByRole('menuitem', { name: entry, exact: true }).click();
  }

  /** Picks `path` through the sub-view's drop zone, the way the system's chooser hands it over. */
  async function pickFile(page, path) {
    const [chooser] = await Promise.all([
      page.waitForEvent('filechooser'),
      page.getByRole('button', { name: 'Upload file', exact: true }).click(),
    ]);
    await chooser.setFiles(path);
    await page.getByText(basename(path), { exact: true }).waitFor();
    await page.getByText(/ • 100% loaded$/).waitFor();
  }

  it('a scout file of other teams is kept, questioned in Check This Match, and its sets are listed once read', async () => {
    const { page } = opened;
    await openMenuEntry(page, 'Upload New Scout');
    await page.getByText('Upload a scout (.dvw) file to add a new scout perspective for this match.', { exact: true }).waitFor();
    await saveShot('browser-upload-scout-subview.png', await page.screenshot());
    await pickFile(page, SCOUT_FIXTURE);
    await saveShot('browser-upload-scout-picked.png', await page.screenshot());

    // No sets yet, so the button starts the analysis.
    await page.getByRole('button', { name: 'Start Analysis', exact: true }).click();
    await page.getByText('Check This Match', { exact: true }).waitFor(SLOW);
    await page
      .getByText(
        `This file's teams look like ${SCOUT_FIXTURE_TEAMS.home} vs ${SCOUT_FIXTURE_TEAMS.away}, ` +
          `not the scheduled ${match.home_team_name} vs ${match.away_team_name}.`,
        { exact: true },
      )
      .waitFor();
    await page.getByText(/^The file has already been uploaded\. Double-check this is the right match/).waitFor();
    await saveShot('browser-upload-check-this-match.png', await page.screenshot());
    await page.getByRole('button', { name: 'Got it', exact: true }).click();

    // The stand-in reads the file in the background; its sets then show as tabs.
    await page.getByRole('tab', { name: 'Set 1', exact: true }).waitFor(SLOW);
    const detail = await apiGet(token, `/matches/${match.id}`);
    assert.equal(detail.scouts.length, 1, 'the match has the uploaded scout file');
    const sets = await apiGet(token, `/matches/${match.id}/scout/sets`);
    assert.ok(sets.length >= 3, `the file's sets are stored (${sets.length})`);
    for (const set of sets) await page.getByRole('tab', { name: `Set ${set.set_number}`, exact: true }).waitFor();
    await saveShot('browser-upload-scout-sets.png', await page.screenshot());
  });

  it('a video uploads in parts as a background task with its progress, then plays in the player', async () => {
    const { page } = opened;
    await openMenuEntry(page, 'Upload Video');
    await page
      .getByText('Upload an MP4 file to synchronize with scout data. Large files are supported and will upload in the background.', {
        exact: true,
      })
      .waitFor();
    await saveShot('browser-upload-video-subview.png', await page.screenshot());
    await pickFile(page, video.path);

    await page.evaluate(recordUploadProgress);
    await page.getByRole('button', { name: 'Start Upload', exact: true }).click();
    // The sub-view closes at once; the upload goes on as a task.
    await page.getByText('Upload an MP4 file', { exact: false }).waitFor({ state: 'detached' });
    const card = page.getByRole('region', { name: 'Background tasks' });
    await card.getByText(new RegExp(` vs .* · ${basename(video.path)}$`)).waitFor(SLOW);
    await saveShot('browser-upload-task-card.png', await page.screenshot());
    await card.getByText('Successfully uploaded', { exact: true }).waitFor(SLOW);
    await page.getByText('Video uploaded successfully', { exact: true }).waitFor(SLOW);
    await saveShot('browser-upload-task-done.png', await page.screenshot());

    const seen = await page.evaluate(() => window.__uploadProgress);
    assertProgressMoved(seen);

    const detail = await apiGet(token, `/matches/${match.id}`);
    assert.equal(detail.videos.length, 1, 'the match has the uploaded video');
    const uploaded = await fetch(detail.videos[0].video_url);
    assert.equal(uploaded.status, 200);
    assert.equal((await uploaded.arrayBuffer()).byteLength, video.size, 'the stored video is the whole file');

    // The player takes the new video without a reload, and plays it.
    await waitForVideo(page);
    const source = await page.evaluate((selector) => document.querySelector(selector).currentSrc, VIDEO);
    assert.equal(source, detail.videos[0].video_url, 'the player streams the uploaded video');
    await page.evaluate((selector) => {
      const element = document.querySelector(selector);
      element.muted = true;
      return element.play();
    }, VIDEO);
    await page.waitForFunction((selector) => document.querySelector(selector).currentTime > 1, VIDEO, SLOW);
    await saveShot('browser-upload-video-playing.png', await page.screenshot());
  });
});
