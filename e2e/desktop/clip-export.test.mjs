// Clip export in the real program: a timeline row's clip button has the host
// save the stand-in's cut of that touch into the Downloads folder the user's
// XDG settings name, and a second export of the same touch takes the next
// free name instead of overwriting the first; both files play. A playlist's
// merged clip is saved there too.

import assert from 'node:assert/strict';
import { readdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { demoMatchVideo, findDemoMatch, setStarts } from '../support/demoMatch.mjs';
import { startDevserver } from '../support/devserver.mjs';
import { probeMedia } from '../support/mediaProbe.mjs';
import { makeUserDirs } from '../support/processes.mjs';
import { clickNamed, shootWindow, waitUntil } from '../support/windowSteps.mjs';
import { startSession } from './driver.mjs';

const COACH = 'coach@demo.rallyscope.app';
const VIDEO = '[data-testid="match-video"]';
// A clip is the touch and the 3 s after it unless the user pads it otherwise.
const DEFAULT_AFTER = 3;

describe('clip export into Downloads', { timeout: 600_000 }, () => {
  let api;
  let user;
  let session;
  let match;
  let rally; // the touches of the first rally, in playing order
  let downloads;

  before(async () => {
    api = await startDevserver();
    user = await makeUserDirs();
    // Not ~/Downloads: the folder comes from the user's XDG settings.
    downloads = join(user.dirs.home, 'Clip exports');
    await writeFile(join(user.dirs.config, 'user-dirs.dirs'), 'XDG_DOWNLOAD_DIR="$HOME/Clip exports"\n');
    session = await startSession({ user });
    const tokens = await api.mintSession(COACH);
    await session.storeTokens(tokens);
    match = await findDemoMatch(tokens.access_token);
    const [set1] = await setStarts(tokens.access_token, match.id, await demoMatchVideo());
    const firstRally = Math.min(...set1.actions.map((a) => a.point.point_index));
    rally = set1.actions.filter((a) => a.point.point_index === firstRally).sort((a, b) => a.action_index - b.action_index);
  });

  after(async () => {
    await session?.close();
    await user?.remove();
    await api?.dispose();
  });

  async function savedClips() {
    try {
      return (await readdir(downloads)).sort();
    } catch {
      return [];
    }
  }

  async function waitForFiles(count) {
    const deadline = Date.now() + 120_000;
    for (;;) {
      const names = await savedClips();
      if (names.length >= count && !names.some((name) => name.endsWith('.part'))) return names;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${count} saved clips; the folder holds ${names.join(', ')}`);
      await new Promise((done) => setTimeout(done, 200));
    }
  }

  /** The match afresh, with its first set's first rally open. */
  async function openFirstRally() {
    await session.navigate(`rs-app://localhost/app/home/m/${match.id}`);
    await waitUntil(session, `document.querySelector('${VIDEO}')?.readyState >= 1`, 'the video to load');
    await clickNamed(session, '[role="tab"]', 'Set 1');
    await clickNamed(session, 'button', 'Point 1');
  }

  it('saves the same touch twice under two names, both playable', async () => {
    const [serve] = rally;
    await openFirstRally();
    const row = `li:has(> input[aria-label="Select action ${serve.id}"])`;
    const clipButton = `${row} button`;

    await clickNamed(session, clipButton, 'Download Action Video');
    await waitUntil(session, `document.body.textContent.includes('Saved to Downloads')`, 'the saved toast');
    await shootWindow(session, 'desktop-clip-saved.png');
    assert.deepEqual(await waitForFiles(1), [`Action_${serve.id}.mp4`]);

    // Once the first export is over the button is back and takes a second one.
    await clickNamed(session, clipButton, 'Download Action Video');
    const names = await waitForFiles(2);
    assert.deepEqual(names, [`Action_${serve.id} (1).mp4`, `Action_${serve.id}.mp4`]);

    for (const name of names) {
      const probed = await probeMedia(join(downloads, name));
      assert.equal(probed.videoStreams, 1, `${name} has a video stream`);
      assert.ok(Math.abs(probed.duration - DEFAULT_AFTER) <= 0.5, `${name} lasts ${probed.duration} s`);
    }
  });

  it('saves a playlist as one merged clip beside them', async () => {
    const ticked = [rally[0], rally.at(-1)];
    await openFirstRally();
    for (const action of ticked) await clickNamed(session, 'input[type="checkbox"]', `Select action ${action.id}`);
    await clickNamed(session, 'button', 'View selected actions in playlist');
    await clickNamed(session, 'button', 'Export');
    await waitUntil(session, `document.querySelector('[aria-label="Merged export"]')`, 'the export progress');
    await shootWindow(session, 'desktop-playlist-exporting.png');

    const names = await waitForFiles(3);
    assert.ok(names.includes('Rallyscope_clips.mp4'), `the merged clip is saved (${names.join(', ')})`);
    const probed = await probeMedia(join(downloads, 'Rallyscope_clips.mp4'));
    assert.equal(probed.videoStreams, 1, 'the merged clip has a video stream');
    const sum = ticked.length * DEFAULT_AFTER;
    assert.ok(Math.abs(probed.duration - sum) <= 1, `the merged clip lasts ${probed.duration} s, its clips ${sum} s`);
    await waitUntil(session, `document.body.textContent.includes('Saved to Downloads')`, 'the saved toast');
  });
});
