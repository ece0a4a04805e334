// Quitting and relaunching the real program while a video download trickles
// in (reporting progress as it goes) and a clip export hangs on a server that
// has stopped sending: the process must end promptly all the same, send nothing
// to a window that is gone, and leave no half-written file under a final name.

import assert from 'node:assert/strict';
import { copyFile, mkdtemp, readdir, readFile, rm, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, afterEach, before, describe, it } from 'node:test';

import { pressQuit, visibleWindows } from './direct-launch.mjs';
import { BINARY, startSession } from './driver.mjs';
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const ANNOUNCED = 8 * 1024 * 1024;
const SENT = 64 * 1024;
// How long the program may take to end after being asked to.
const EXIT_BOUND_MS = 2_000;

// Every answer announces a long body and sends its first piece at once. Then
// /trickle goes on sending a little at a time, far too slowly to finish, while
// any other path sends nothing more and keeps the connection open; /small
// answers in full.
async function startSlowServer() {
  const sockets = new Set();
  const timers = new Set();
  const server = createServer((req, res) => {
    if (req.url === '/small') {
      res.writeHead(200, { 'Content-Type': 'video/mp4', 'Content-Length': 5 });
      res.end('bytes');
      return;
    }
    res.writeHead(200, { 'Content-Type': 'video/mp4', 'Content-Length': ANNOUNCED });
    res.write(Buffer.alloc(SENT, 7));
    if (req.url === '/trickle') {
      const timer = setInterval(() => res.write(Buffer.alloc(1024, 7)), 50);
      timers.add(timer);
      res.on('close', () => {
        clearInterval(timer);
        timers.delete(timer);
      });
    }
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const base = `http://127.0.0.1:${server.address().port}`;
  return {
    url: (path) => base + path,
    close: () => {
      for (const timer of timers) clearInterval(timer);
      for (const socket of sockets) socket.destroy();
      return new Promise((done) => server.close(done));
    },
  };
}

async function sizeOf(path) {
  try {
    return (await stat(path)).size;
  } catch {
    return null;
  }
}

async function waitFor(check, timeoutMs, what) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) assert.fail(`${what} within ${timeoutMs} ms`);
    await sleep(25);
  }
}

// Starts a command in the page without waiting for its answer, which may never
// come. The call leaves the page a moment after this script has answered, so
// the driver hears back before a relaunch takes the program away.
function startInPage(session, command, args) {
  return session.executeAsync(
    `const [command, args, done] = arguments;
     setTimeout(() => window.__RS_HOST__.invoke(command, args ?? {}).catch(() => undefined), 100);
     done(true);`,
    [command, args ?? null],
  );
}

describe('quitting or relaunching during transfers', { timeout: 180_000 }, () => {
  let server;
  let session;

  before(async () => {
    assert.ok(process.env.DISPLAY, 'no DISPLAY: run the suite under xvfb-run');
    server = await startSlowServer();
  });

  after(() => server?.close());

  afterEach(async () => {
    await session?.close();
    session = undefined;
  });

  const videoPart = () => join(session.dirs.data, 'app.rallyscope.desktop', 'videos', 'm1_v1.mp4.part');
  const downloads = () => join(session.dirs.home, 'Downloads');

  // A download that goes on for minutes and an export that waits for bytes
  // that never come, both with their first bytes written.
  async function startSlowTransfers() {
    await startInPage(session, 'download_video', {
      matchId: 'm1',
      videoId: 'v1',
      url: server.url('/trickle'),
      filename: 'm1_v1.mp4',
    });
    await startInPage(session, 'export_clip', {
      method: 'GET',
      url: server.url('/clip'),
      token: 't',
      filename: 'clip.mp4',
    });
    await waitFor(
      async () => (await sizeOf(videoPart())) > SENT && (await sizeOf(join(downloads(), 'clip.mp4.part'))) === SENT,
      15_000,
      'both transfers wrote their first bytes',
    );
  }

  // Nothing carries a final name with part of the bytes; a .part may stay, as
  // far as it got, or be gone.
  async function assertNoHalfFinishedFiles() {
    const videos = join(session.dirs.data, 'app.rallyscope.desktop', 'videos');
    assert.equal(await sizeOf(join(videos, 'm1_v1.mp4')), null, 'a final video file exists');
    const part = await sizeOf(videoPart());
    assert.ok(part === null || (part >= SENT && part < ANNOUNCED), `a .part of ${part} bytes`);
    assert.equal(await sizeOf(join(downloads(), 'clip.mp4')), null, 'a final clip file exists');
    assert.ok([null, SENT].includes(await sizeOf(join(downloads(), 'clip.mp4.part'))));
    const left = (await readdir(downloads())).filter((name) => !name.endsWith('.part'));
    assert.deepEqual(left, []);
  }

  it('Quit ends the process within two seconds, cancelling the transfers', async () => {
    session = await startSession();
    await waitFor(async () => (await session.invoke('plugin:window|is_visible')).value, 15_000, 'the window shows');
    const [pid] = await session.programPids();
    assert.ok(pid, 'the program is running');
    await startSlowTransfers();

    const [window] = await visibleWindows(pid);
    await pressQuit(window);
    await waitFor(async () => !(await session.programPids()).includes(pid), EXIT_BOUND_MS, 'the program ended');

    await assertNoHalfFinishedFiles();
  });

  it('relaunch stops the transfers before it starts the new instance, then ends', async () => {
    session = await startSession();
    await waitFor(async () => (await session.invoke('plugin:window|is_visible')).value, 15_000, 'the window shows');
    const [old] = await session.programPids();
    await startSlowTransfers();

    await startInPage(session, 'relaunch');
    const fresh = await waitFor(
      async () => (await session.programPids()).find((pid) => pid !== old),
      15_000,
      'a new instance started',
    );
    // By the time the new instance exists, the old one has let go of the file
    // the new one may want to write.
    assert.equal(await sizeOf(videoPart()), null, 'the old instance still had its .part file');
    await waitFor(async () => !(await session.programPids()).includes(old), EXIT_BOUND_MS, 'the old instance ended');
    await assertNoHalfFinishedFiles();

    // The new instance is the program, window and all, and the old one left
    // its window state as the user saw it.
    await waitFor(async () => (await visibleWindows(fresh)).length > 0, 30_000, 'the new instance showed its window');
    const state = JSON.parse(await readFile(join(session.dirs.config, 'app.rallyscope.desktop', '.window-state.json'), 'utf8'));
    assert.equal(state.main?.visible, true, JSON.stringify(state));
  });

  it('a relaunch that cannot start the new process says why and leaves the program running', async () => {
    // A copy of the program that is deleted while it runs, as an uninstall would.
    const copy = join(await mkdtemp(join(tmpdir(), 'rs-copy-')), 'rallyscope');
    await copyFile(BINARY, copy);
    try {
      session = await startSession({ binary: copy });
      await waitFor(async () => (await session.invoke('plugin:window|is_visible')).value, 15_000, 'the window shows');
      await rm(copy);

      const answer = await session.invoke('relaunch');
      assert.equal(answer.ok, false);
      assert.match(answer.error, /^Failed to relaunch: .+/);
      assert.equal((await session.programPids()).length, 1);
      assert.deepEqual(await session.invoke('plugin:window|is_visible'), { ok: true, kind: 'json', value: true });
      // Transfers work again.
      const download = await session.invoke('download_video', {
        matchId: 'm2',
        videoId: 'v2',
        url: server.url('/small'),
        filename: 'm2_v2.mp4',
      });
      assert.deepEqual(download, { ok: true, kind: 'json', value: null });
    } finally {
      await rm(join(copy, '..'), { recursive: true, force: true });
    }
  });
});
