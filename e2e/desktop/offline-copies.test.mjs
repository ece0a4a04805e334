// Offline copies through the player's own button in the real program: a
// copy that cannot be written fails into a retry with a failed task card, the
// retry makes the demo match video available offline with its progress, the
// copy is still there after the program restarts on the same folders and
// plays from the local video server, and removing it streams the video again
// and deletes the file.

import assert from 'node:assert/strict';
import { mkdir, readdir, rm, stat, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { findDemoMatch } from '../support/demoMatch.mjs';
import { startDevserver } from '../support/devserver.mjs';
import { makeUserDirs } from '../support/processes.mjs';
import { clickNamed, shootWindow, waitUntil } from '../support/windowSteps.mjs';
import { startSession } from './driver.mjs';

// Offline copies need the offline-video right, which the super administrator holds.
const COACH = 'coach@demo.rallyscope.app';
const VIDEO = '[data-testid="match-video"]';
const DIALOG = '[role="dialog"], [role="alertdialog"]';
const OFFLINE_TITLE = 'Playing from the downloaded local file — click to remove it';
const IDLE_TITLE = 'Cache this video locally so it plays without a network connection';
const RETRY_TITLE = 'Retry making this video available offline';

describe('offline copies from the player', { timeout: 600_000 }, () => {
  let api;
  let user; // the program's folders, kept across its restart
  let session;
  let match;
  let streamed;
  let videos; // the local video folder

  before(async () => {
    api = await startDevserver();
    user = await makeUserDirs();
    videos = join(user.dirs.data, 'app.rallyscope.desktop', 'videos');
    session = await startSession({ user });
    const tokens = await api.mintSession(COACH);
    await session.storeTokens(tokens);
    match = await findDemoMatch(tokens.access_token);
    streamed = match.videos[0].video_url;
  });

  after(async () => {
    await session?.close();
    await user?.remove();
    await api?.dispose();
  });

  /** The copies in the local video folder: finished files, not partial ones. */
  async function localCopies() {
    try {
      return (await readdir(videos)).filter((name) => !name.endsWith('.part'));
    } catch {
      return [];
    }
  }

  /** Opens the match afresh and answers where its video comes from once it has loaded. */
  async function openMatch() {
    await session.navigate(`rs-app://localhost/app/home/m/${match.id}`);
    return waitUntil(
      session,
      `(() => { const v = document.querySelector('${VIDEO}'); return v && v.readyState >= 1 && v.currentSrc; })()`,
      'the video to load',
    );
  }

  /** Whether the offline button shows `text` with `title`. */
  const offlineButton = (text, title) =>
    `[...document.querySelectorAll('button')].some((b) => b.textContent.trim() === ${JSON.stringify(text)} && b.title === ${JSON.stringify(title)})`;

  /** Has the page note every label the downloading control takes from now on: on loopback that state can be brief. */
  const watchProgress = () =>
    session.executeAsync(
      `const done = arguments[0];
       window.__offlineSeen = new Set();
       const note = () => {
         for (const b of document.querySelectorAll('[aria-label^="Making video available offline"]')) {
           window.__offlineSeen.add(b.getAttribute('aria-label'));
         }
       };
       new MutationObserver(note).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
       done(null);`,
    );

  async function assertProgressShown() {
    const seen = await session.executeAsync(`arguments[0]([...window.__offlineSeen])`);
    assert.ok(
      seen.some((label) => /^Making video available offline, \d+%$/.test(label)),
      `the control showed the download's progress (saw ${JSON.stringify(seen)})`,
    );
  }

  it('a copy that cannot be written offers a retry, a failed task card and a failed indicator', async () => {
    // A file where the local video folder belongs: the folder cannot be made.
    await mkdir(join(videos, '..'), { recursive: true });
    await writeFile(videos, 'not a folder');

    assert.equal(await openMatch(), streamed, 'the match streams before it has a copy');
    await waitUntil(session, offlineButton('Make available offline', IDLE_TITLE), 'the offline button');
    await shootWindow(session, 'desktop-offline-idle.png');
    await watchProgress();
    await clickNamed(session, 'button', 'Make available offline');
    await waitUntil(session, `document.body.textContent.includes('Make video available offline?')`, 'the question');
    await shootWindow(session, 'desktop-offline-confirm.png');
    await clickNamed(session, 'button', 'Download', DIALOG);

    await waitUntil(session, offlineButton('Retry offline download', RETRY_TITLE), 'the retry state');
    await assertProgressShown();
    const card = await waitUntil(
      session,
      `document.querySelector('[aria-label="Background tasks"]')?.textContent`,
      'the background tasks panel',
    );
    assert.ok(card.includes(` vs `) && card.includes(` · ${match.videos[0].label}`), `the card names the match and video: ${card}`);
    assert.match(card, /Failed to create directory/, 'the card tells why');
    await waitUntil(
      session,
      `document.querySelector('button[title="1 offline video task failed — click to hide/show"]')`,
      'the failed offline video indicator',
    );
    await shootWindow(session, 'desktop-offline-failed.png');
  });

  it('a retry makes the video available offline, showing its progress, until it reads Offline', async () => {
    await rm(videos);
    await watchProgress();
    await clickNamed(session, 'button', 'Retry offline download');
    await waitUntil(session, offlineButton('Offline', OFFLINE_TITLE), 'the Offline state');
    await assertProgressShown();
    await waitUntil(
      session,
      `!document.querySelector('[aria-label="Background tasks"]') &&
       document.querySelector('button[title="This match is available offline — click to hide/show"]')`,
      'the panel to go and the indicator to tell the match is offline',
    );
    await shootWindow(session, 'desktop-offline-done.png');

    const [copy] = await localCopies();
    assert.equal(copy, `${match.id}_${match.videos[0].id}.mp4`, 'the copy is filed under the match and video');
    const remote = await fetch(streamed);
    const bytes = (await remote.arrayBuffer()).byteLength;
    assert.equal((await stat(join(videos, copy))).size, bytes, 'the copy is the whole video');
  });

  it('after a restart the match plays from the local copy', async () => {
    await session.quit();
    session = await startSession({ user });
    const source = await openMatch();
    const [copy] = await localCopies();
    assert.match(source, /^http:\/\/127\.0\.0\.1:\d+\//, 'the video comes from the local video server');
    assert.equal(new URL(source).pathname, `/${encodeURIComponent(copy)}`);
    await waitUntil(session, offlineButton('Offline', OFFLINE_TITLE), 'the Offline state after the restart');
    await clickNamed(session, 'button', 'Play');
    await waitUntil(session, `document.querySelector('${VIDEO}')?.currentTime > 1`, 'playback of the copy to go on');
    await shootWindow(session, 'desktop-offline-after-restart.png');
  });

  it('removing the copy deletes the file and the match streams again', async () => {
    await clickNamed(session, 'button', 'Offline');
    await waitUntil(session, `document.body.textContent.includes('Remove offline copy?')`, 'the question');
    await shootWindow(session, 'desktop-offline-remove-confirm.png');
    await clickNamed(session, 'button', 'Remove', DIALOG);
    await waitUntil(session, offlineButton('Make available offline', IDLE_TITLE), 'the idle state');
    assert.deepEqual(await localCopies(), [], 'the local video folder holds no copy');
    assert.equal(await openMatch(), streamed, 'the match streams again');
  });
});
