// An offline copy end to end through the real program: download_video with its
// progress events, then playback of the copy from the local video server in
// the page's own video element.

import assert from 'node:assert/strict';
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { join, resolve } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { REPO_ROOT, startSession } from './driver.mjs';

const CLIP = resolve(REPO_ROOT, 'fixtures/scout/190301_kats_beds-clip.mp4');

// Serves the clip with a Content-Length, in small writes so the download
// reports progress on the way.
async function startClipServer() {
  const { size } = await stat(CLIP);
  const server = createServer((req, res) => {
    res.writeHead(200, { 'Content-Type': 'video/mp4', 'Content-Length': size });
    createReadStream(CLIP, { highWaterMark: 64 * 1024 }).pipe(res);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { server, size, url: `http://127.0.0.1:${server.address().port}/media/clip.mp4` };
}

describe('offline video', { timeout: 120_000 }, () => {
  let session;
  let clipServer;

  before(async () => {
    clipServer = await startClipServer();
    session = await startSession();
  });

  after(async () => {
    await session?.close();
    clipServer?.server.close();
  });

  it('downloads with progress, then plays the copy through the local video server', { timeout: 90_000 }, async () => {
    const download = await session.executeAsync(
      `const [url, done] = arguments;
       const host = window.__RS_HOST__;
       const events = [];
       // Kept as text: WebDriver does not keep an object's key order on the way back.
       const unlisten = host.listen('video-download-progress', (p) => events.push(JSON.stringify(p)));
       host.invoke('download_video', { matchId: 'm1', videoId: 'v1', url, filename: 'm1_v1.mp4' })
         .then((value) => { unlisten(); done({ ok: true, value, events }); },
               (error) => { unlisten(); done({ ok: false, error: String(error), events }); });`,
      [clipServer.url],
    );
    assert.equal(download.ok, true, download.error);
    assert.equal(download.value, null);
    assert.ok(download.events.length >= 1, 'at least the final progress event arrives');
    const last = JSON.parse(download.events.at(-1));
    assert.deepEqual(Object.keys(last), ['match_id', 'video_id', 'downloaded', 'total']);
    assert.deepEqual(last, { match_id: 'm1', video_id: 'v1', downloaded: clipServer.size, total: clipServer.size });

    const exists = await session.invoke('local_video_exists', { filename: 'm1_v1.mp4' });
    assert.deepEqual(exists.value, true);
    const copy = await stat(join(session.dirs.data, 'app.rallyscope.desktop', 'videos', 'm1_v1.mp4'));
    assert.equal(copy.size, clipServer.size);

    const port = await session.invoke('ensure_video_server');
    assert.equal(port.ok, true, port.error);
    assert.ok(Number.isInteger(port.value) && port.value > 0);
    const again = await session.invoke('ensure_video_server');
    assert.equal(again.value, port.value, 'the port stays the same for the whole run');

    const playback = await session.executeAsync(
      `const [src, done] = arguments;
       const video = document.createElement('video');
       video.muted = true;
       video.preload = 'auto';
       const fail = (why) => done({ ok: false, why });
       const timer = setTimeout(() => fail('no playback within 30 s, readyState ' + video.readyState), 30000);
       video.addEventListener('error', () => fail('media error ' + (video.error && video.error.code)));
       video.addEventListener('loadedmetadata', () => {
         const duration = video.duration;
         video.addEventListener('seeked', () => {
           clearTimeout(timer);
           done({ ok: true, duration, at: video.currentTime, width: video.videoWidth });
         }, { once: true });
         // A seek into the middle needs a range request to work.
         video.currentTime = duration / 2;
       }, { once: true });
       document.body.appendChild(video);
       video.src = src;`,
      [`http://127.0.0.1:${port.value}/m1_v1.mp4`],
    );
    assert.equal(playback.ok, true, playback.why);
    assert.ok(playback.duration > 1, `duration ${playback.duration}`);
    assert.ok(Math.abs(playback.at - playback.duration / 2) < 1, `seeked to ${playback.at}`);
    assert.ok(playback.width > 0);

    const deleted = await session.invoke('delete_local_video', { filename: 'm1_v1.mp4' });
    assert.equal(deleted.ok, true, deleted.error);
    assert.deepEqual((await session.invoke('local_video_exists', { filename: 'm1_v1.mp4' })).value, false);
  });
});
