// Videos dragged onto the real window from a GTK window of our own, with the
// X pointer, as from a file manager, signed in as Aurora's head coach. A
// video dropped on a match row of the explorer uploads from its path on disk
// (read a part at a time through the host), its task card's progress moves,
// and the match then plays it; one dropped anywhere else opens the import
// dialog, and the match chosen there receives it.

import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { startDevserver } from '../support/devserver.mjs';
import { matchRowCentre } from '../support/explorerRows.mjs';
import { buildDragSource, pageOrigin, startDragSource } from '../support/fileDrag.mjs';
import {
  apiGet,
  assertProgressMoved,
  bareAuroraMatch,
  makeTestVideo,
  recordUploadProgress,
} from '../support/uploadFiles.mjs';
import { clickNamed, shootWindow, waitUntil } from '../support/windowSteps.mjs';
import { visibleWindows } from './direct-launch.mjs';
import { startSession } from './driver.mjs';

const COACH = 'coach@demo.rallyscope.app';
const WINDOW = { width: 1280, height: 800 };
const TREE = '[role="tree"][aria-label="Leagues"]';
const TASKS = '[aria-label="Background tasks"]';
const DIALOG = '[role="dialog"]';
const VIDEO = '[data-testid="match-video"]';
const HINT = 'Drop on a match to attach';
// W3C WebDriver's key for an element reference.
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const shownText = (text) =>
  `[...document.querySelectorAll('body *')].some((e) => e.children.length === 0 && e.textContent.trim() === ${JSON.stringify(text)} && e.getClientRects().length > 0)`;

describe('videos dropped on the real window', { timeout: 600_000 }, () => {
  let api;
  let session;
  let folder;
  let token;
  let dragSourceBinary;
  let origin; // the page's (0, 0) on the screen

  before(async () => {
    assert.ok(process.env.DISPLAY, 'no DISPLAY: run the suite under xvfb-run');
    folder = await mkdtemp(join(tmpdir(), 'rs-drops-'));
    dragSourceBinary = await buildDragSource(folder);
    api = await startDevserver();
    session = await startSession();
    await session.setWindowRect(WINDOW);
    const tokens = await api.mintSession(COACH);
    token = tokens.access_token;
    await session.storeTokens(tokens);
    await openHome();
    const [pid] = await session.programPids();
    // The tree is drawn, so the window is shown.
    const [windowId] = await visibleWindows(pid);
    origin = await pageOrigin(session, windowId);
  });

  after(async () => {
    await session?.close();
    await api?.dispose();
    if (folder) await rm(folder, { recursive: true, force: true });
  });

  async function openHome() {
    await session.navigate('rs-app://localhost/app/home');
    await waitUntil(session, `document.querySelector('${TREE} [role="treeitem"]')`, 'the explorer tree');
  }

  const onScreen = (point) => ({ x: origin.x + point.x, y: origin.y + point.y });

  // The middle of the workspace's centre pane, where no match row is.
  const awayFromRows = () =>
    waitUntil(
      session,
      `(() => { const tree = document.querySelector('${TREE}').getBoundingClientRect();
                return JSON.stringify({ x: (tree.right + innerWidth) / 2, y: innerHeight / 2 }); })()`,
      'the centre pane',
    ).then(JSON.parse);

  const watchProgress = () => session.executeAsync(`(${recordUploadProgress})(); arguments[0](null);`);

  /** Waits for the upload of `file` to succeed in its task card; answers the progress values it showed. */
  async function waitForUploaded(file) {
    await waitUntil(session, `document.querySelector('${TASKS}')?.textContent.includes(${JSON.stringify(` · ${file}`)})`, 'the upload card');
    // Only this file's card counts: an earlier upload's card may still say it succeeded.
    await waitUntil(
      session,
      `(() => { const card = [...document.querySelectorAll('${TASKS} .ui-progress-card')]
                  .find((c) => c.textContent.includes(${JSON.stringify(` · ${file}`)}));
                const text = card?.textContent ?? '';
                if (/Upload failed|Status \\d+|Missing ETag|cannot/.test(text)) return text;
                return text.includes('Successfully uploaded') && 'done'; })()`,
      'the upload to finish',
    ).then((result) => assert.equal(result, 'done', 'the upload succeeded'));
    return session.executeAsync(`arguments[0](window.__uploadProgress)`);
  }

  /** Checks the stand-in holds the whole file as the match's one video; answers its address. */
  async function assertStored(matchId, video) {
    const detail = await apiGet(token, `/matches/${matchId}`);
    assert.equal(detail.videos.length, 1, 'the match has the dropped video');
    const stored = await fetch(detail.videos[0].video_url);
    assert.equal((await stored.arrayBuffer()).byteLength, video.size, 'the stored video is the whole file');
    return detail.videos[0].video_url;
  }

  it('a video dropped on a match row uploads from its path with its progress, then plays in the match', async () => {
    const match = await bareAuroraMatch(token, 'Round 9');
    const video = await makeTestVideo(folder, 'round nine.mp4');
    const row = await matchRowCentre(session, match.id);
    const source = await startDragSource(dragSourceBinary, [video.path]);
    try {
      await watchProgress();
      await source.pickUp();
      await source.moveTo(onScreen(await awayFromRows()));
      await waitUntil(session, shownText(HINT), 'the drop hint');
      assert.ok(await session.waitInPage(shownText('Or drop anywhere to choose the match'), 1_000), 'the hint offers a drop anywhere');
      await shootWindow(session, 'desktop-upload-drop-hint.png');

      await source.moveTo(onScreen(row));
      await waitUntil(session, `!(${shownText(HINT)})`, 'the hint to hide over a match row');
      const marked = await session.waitInPage(
        `[...document.querySelector('[data-drop-match-id="${match.id}"]').classList].some((name) => name.includes('drop'))`,
        2_000,
      );
      assert.ok(marked, 'the hovered row is marked as the drop target');
      await shootWindow(session, 'desktop-upload-drop-hover.png');
      await source.release();
    } finally {
      await source.close();
    }

    const seen = await waitForUploaded(basename(video.path));
    await shootWindow(session, 'desktop-upload-task-done.png');
    assertProgressMoved(seen);
    const url = await assertStored(match.id, video);

    await session.navigate(`rs-app://localhost/app/home/m/${match.id}`);
    const source2 = await waitUntil(
      session,
      `(() => { const v = document.querySelector('${VIDEO}'); return v && v.readyState >= 1 && v.duration > 0 && v.currentSrc; })()`,
      'the uploaded video to load',
    );
    assert.equal(source2, url, 'the match streams the uploaded video');
    await clickNamed(session, 'button', 'Play');
    await waitUntil(session, `document.querySelector('${VIDEO}')?.currentTime > 1`, 'the uploaded video to play');
    await shootWindow(session, 'desktop-upload-video-playing.png');
  });

  it('a video dropped away from the match rows opens the import dialog, and the match chosen there receives it', async () => {
    const match = await bareAuroraMatch(token, 'Semifinal');
    const title = `${match.home_team_name} vs ${match.away_team_name}`;
    const video = await makeTestVideo(folder, 'semifinal.mp4');
    await openHome();
    // The same drop as before would be ignored for a second; this one is another file anyway.
    await sleep(1_100);
    const source = await startDragSource(dragSourceBinary, [video.path]);
    try {
      await source.pickUp();
      await source.moveTo(onScreen(await awayFromRows()));
      await waitUntil(session, shownText(HINT), 'the drop hint');
      await source.release();
    } finally {
      await source.close();
    }

    await waitUntil(session, `document.querySelector('${DIALOG}')?.textContent.includes('Import Video')`, 'the import dialog');
    await waitUntil(
      session,
      `document.querySelector('${DIALOG}').textContent.includes(${JSON.stringify(`${basename(video.path)} — select the match to attach this video to.`)})`,
      'the dialog to name the file',
    );
    await waitUntil(session, `document.querySelector('${DIALOG} input[placeholder="Search by team name..."]') === document.activeElement`, 'the focused search box');
    await shootWindow(session, 'desktop-upload-import-dialog.png');

    await watchProgress();
    // A row reads its title, then its date and round; the same two teams meet in other rounds too.
    const option = `[...document.querySelectorAll('${DIALOG} [role="option"]')].find((o) => o.textContent.startsWith(${JSON.stringify(title)}) && o.textContent.includes(${JSON.stringify(match.round)}))`;
    await waitUntil(session, option, `the row of ${title}`);
    const row = await session.executeAsync(`arguments[0](${option})`);
    await session.command('POST', `/element/${row[ELEMENT]}/click`, {});
    await clickNamed(session, 'button', 'Upload Video', DIALOG);
    await waitUntil(session, `!document.querySelector('${DIALOG}')`, 'the dialog to close');
    await waitForUploaded(basename(video.path));
    await assertStored(match.id, video);
  });
});
