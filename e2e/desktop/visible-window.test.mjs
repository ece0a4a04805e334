// The program started the way a user starts it, with no automation in the
// way: the X server has to see a real top-level window, and the Quit shortcut
// has to end the program cleanly.

import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import { access, constants, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';
import { promisify } from 'node:util';

import { captureOutput, endGroup, makeUserDirs } from '../support/processes.mjs';
import { BINARY } from './driver.mjs';

const run = promisify(execFile);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Another test file may have its own Rallyscope window open on the same
// display, so the search is narrowed to this process.
async function findVisibleWindow(app, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline && app.exitCode === null && app.signalCode === null) {
    try {
      const { stdout } = await run('xdotool', [
        'search', '--all', '--onlyvisible', '--pid', String(app.pid), '--name', '^Rallyscope$',
      ]);
      const ids = stdout.split('\n').filter(Boolean);
      if (ids.length > 0) return ids;
    } catch {
      // xdotool exits 1 while nothing matches.
    }
    await sleep(100);
  }
  return [];
}

async function windowSize(id) {
  const { stdout } = await run('xwininfo', ['-id', id]);
  const read = (label) => Number(new RegExp(`^\\s*${label}:\\s*(\\d+)`, 'm').exec(stdout)?.[1]);
  return { width: read('Width'), height: read('Height') };
}

async function exitWithin(exited, ms) {
  let timer;
  const late = new Promise((done) => {
    timer = setTimeout(() => done(null), ms);
  });
  try {
    return await Promise.race([exited, late]);
  } finally {
    clearTimeout(timer);
  }
}

test('a visible 1280x800 window appears, and Ctrl+Q quits and saves its state', { timeout: 60_000 }, async (t) => {
  assert.ok(process.env.DISPLAY, 'no DISPLAY: run the suite under xvfb-run');
  await access(BINARY, constants.X_OK).catch(() => {
    throw new Error(`${BINARY} is not built (ninja -C build/host rallyscope)`);
  });

  const user = await makeUserDirs();
  t.after(() => user.remove());

  const app = spawn(BINARY, [], { env: user.env, stdio: ['ignore', 'pipe', 'pipe'], detached: true });
  const output = captureOutput(app);
  const exited = new Promise((done) => app.once('exit', (code, signal) => done({ code, signal })));
  t.after(() => endGroup(app));
  const said = () => (output() ? `\nprogram output:\n${output()}` : '');

  const ids = await findVisibleWindow(app, 10_000);
  const died = app.exitCode ?? app.signalCode;
  assert.equal(died, null, `the program exited (${died}) before showing a window${said()}`);
  assert.equal(ids.length, 1, `expected one visible Rallyscope window within 10 s, found ${ids.length}${said()}`);
  const [id] = ids;
  assert.deepEqual(await windowSize(id), { width: 1280, height: 800 });

  await run('xdotool', ['key', '--window', id, 'ctrl+q']);
  const status = await exitWithin(exited, 10_000);
  assert.deepEqual(status, { code: 0, signal: null }, `the program did not quit by itself on Ctrl+Q${said()}`);

  const stateFile = join(user.dirs.config, 'app.rallyscope.desktop', '.window-state.json');
  const state = JSON.parse(await readFile(stateFile, 'utf8'));
  assert.equal(state.main?.width, 1280, `unexpected window state: ${JSON.stringify(state)}`);
  assert.equal(state.main?.height, 800, `unexpected window state: ${JSON.stringify(state)}`);
  assert.equal(state.main?.visible, true, `unexpected window state: ${JSON.stringify(state)}`);
});
