// The match player inside the real program: it streams the demo match from
// the stand-in's object store, plays an offline copy through the local video
// server once the downloads store lists one, and goes back to streaming, with
// the record gone, when the copy is deleted behind the program's back.

import assert from 'node:assert/strict';
import { mkdir, unlink, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { findDemoMatch } from '../support/demoMatch.mjs';
import { startDevserver } from '../support/devserver.mjs';
import { REPO_ROOT, startSession } from './driver.mjs';

const COACH = 'coach@demo.rallyscope.app';
const DOWNLOADS_KEY = 'rallyscope-video-download-storage';
const VIDEO = '[data-testid="match-video"]';
// W3C WebDriver's key for an element reference.
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
// One page-side wait stays under the driver's script timeout; loops of them
// give loading and downloading on a busy machine all the time they need.
const PAGE_WAIT_MS = 10_000;
const DEADLINE_MS = 90_000;
const SHOTS = resolve(REPO_ROOT, 'build/e2e-shots');

describe('match player in the desktop program', { timeout: 300_000 }, () => {
  let api;
  let session;
  let match;

  before(async () => {
    api = await startDevserver();
    session = await startSession();
    const tokens = await api.mintSession(COACH);
    await session.storeTokens(tokens);
    match = await findDemoMatch(tokens.access_token);
  });

  after(async () => {
    await session?.close();
    await api?.dispose();
  });

  /** Polls a page expression until it is truthy; returns its value, or fails with `what`. */
  async function waitFor(expression, what) {
    const deadline = Date.now() + DEADLINE_MS;
    for (;;) {
      const value = await session.waitInPage(expression, PAGE_WAIT_MS);
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    }
  }

  // A click through the driver, so the page sees a real pointer press.
  async function click(css) {
    const found = await session.command('POST', '/element', { using: 'css selector', value: css });
    await session.command('POST', `/element/${found[ELEMENT]}/click`, {});
  }

  /** Opens the match afresh, checks where its video comes from, and that it plays. */
  async function openAndPlay(expectedSource) {
    await session.navigate(`rs-app://localhost/app/home/m/${match.id}`);
    const source = await waitFor(
      `(() => { const v = document.querySelector('${VIDEO}'); return v && v.readyState >= 1 && v.currentSrc; })()`,
      'the video to load',
    );
    assert.equal(source, expectedSource);
    await click('button[aria-label="Play"]');
    await waitFor(`document.querySelector('${VIDEO}')?.currentTime > 0.5`, 'playback to advance');
  }

  // The window as it is, for a person to look at.
  async function shoot(name) {
    await mkdir(SHOTS, { recursive: true });
    await writeFile(resolve(SHOTS, name), Buffer.from(await session.command('GET', '/screenshot'), 'base64'));
  }

  it('streams, plays an offline copy from the local server, and streams again once the copy is gone', async () => {
    const [video] = match.videos;
    const streamed = video.video_url;
    await openAndPlay(streamed);

    // An offline copy made the way the offline button makes one.
    const filename = `${match.id}_${video.id}.mp4`;
    await session.executeAsync(
      `const [args, done] = arguments;
       window.__download = 'running';
       window.__RS_HOST__.invoke('download_video', args)
         .then(() => { window.__download = 'done'; }, (error) => { window.__download = 'failed: ' + String(error); });
       done(null);`,
      [{ matchId: match.id, videoId: video.id, url: streamed, filename }],
    );
    assert.equal(await waitFor(`window.__download !== 'running' && window.__download`, 'the download'), 'done');
    const port = await session.invoke('ensure_video_server');
    assert.equal(port.ok, true, port.error);

    // The record the downloads store keeps for a finished copy.
    const key = `${match.id}:${video.id}`;
    const { home_team_abbr: home, away_team_abbr: away } = match.scout_summary;
    const entry = { status: 'downloaded', progress: 100, filename, label: video.label, matchLabel: `${home} vs ${away}` };
    await session.executeAsync(
      `const [storageKey, saved, done] = arguments;
       localStorage.setItem(storageKey, saved);
       done(null);`,
      [DOWNLOADS_KEY, JSON.stringify({ state: { downloads: { [key]: entry } }, version: 2 })],
    );
    await openAndPlay(`http://127.0.0.1:${port.value}/${encodeURIComponent(filename)}`);
    // A couple of seconds in, so the picture shows it moving on from the start.
    await waitFor(`document.querySelector('${VIDEO}')?.currentTime > 2`, 'playback of the copy to go on');
    await shoot('desktop-player-offline-copy.png');

    await unlink(join(session.dirs.data, 'app.rallyscope.desktop', 'videos', filename));
    await openAndPlay(streamed);
    await waitFor(
      `!(localStorage.getItem(${JSON.stringify(DOWNLOADS_KEY)}) ?? '').includes(${JSON.stringify(key)})`,
      'the stale download record to be removed',
    );
  });
});
