// The program started the way a user starts it, with no automation in the
// way: the X server has to see a real top-level window, and the Quit shortcut
// has to end the program cleanly.

import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';
import { promisify } from 'node:util';

import { makeUserDirs } from '../support/processes.mjs';
import { exitWithin, findVisibleWindow, launch, pressQuit } from './direct-launch.mjs';
import { BINARY } from './driver.mjs';

const run = promisify(execFile);

async function windowSize(id) {
  const { stdout } = await run('xwininfo', ['-id', id]);
  const read = (label) => Number(new RegExp(`^\\s*${label}:\\s*(\\d+)`, 'm').exec(stdout)?.[1]);
  return { width: read('Width'), height: read('Height') };
}

test('a visible 1280x800 window appears, and Ctrl+Q quits and saves its state', { timeout: 60_000 }, async (t) => {
  assert.ok(process.env.DISPLAY, 'no DISPLAY: run the suite under xvfb-run');
  const user = await makeUserDirs();
  t.after(() => user.remove());

  const { app, exited, said, end } = await launch(BINARY, user);
  t.after(end);

  const ids = await findVisibleWindow(app, 10_000);
  const died = app.exitCode ?? app.signalCode;
  assert.equal(died, null, `the program exited (${died}) before showing a window${said()}`);
  assert.equal(ids.length, 1, `expected one visible Rallyscope window within 10 s, found ${ids.length}${said()}`);
  const [id] = ids;
  assert.deepEqual(await windowSize(id), { width: 1280, height: 800 });

  await pressQuit(id);
  const status = await exitWithin(exited, 10_000);
  assert.deepEqual(status, { code: 0, signal: null }, `the program did not quit by itself on Ctrl+Q${said()}`);

  const stateFile = join(user.dirs.config, 'app.rallyscope.desktop', '.window-state.json');
  const state = JSON.parse(await readFile(stateFile, 'utf8'));
  assert.equal(state.main?.width, 1280, `unexpected window state: ${JSON.stringify(state)}`);
  assert.equal(state.main?.height, 800, `unexpected window state: ${JSON.stringify(state)}`);
  assert.equal(state.main?.visible, true, `unexpected window state: ${JSON.stringify(state)}`);
});
