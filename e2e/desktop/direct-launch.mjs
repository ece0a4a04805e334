// The program started the way a user starts it, without WebKitWebDriver: its
// own process, its visible top-level window, and its exit.

import { execFile, spawn } from 'node:child_process';
import { access, constants } from 'node:fs/promises';
import { promisify } from 'node:util';

import { captureOutput, endGroup } from '../support/processes.mjs';

const run = promisify(execFile);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Starts binary with the user folders' environment. `end()` ends whatever is
// left of it; `said()` is its output for a failure message.
export async function launch(binary, user) {
  await access(binary, constants.X_OK).catch(() => {
    throw new Error(`${binary} is not built (ninja -C build/host rallyscope)`);
  });
  const app = spawn(binary, [], { env: user.env, stdio: ['ignore', 'pipe', 'pipe'], detached: true });
  const output = captureOutput(app);
  const exited = new Promise((done) => app.once('exit', (code, signal) => done({ code, signal })));
  return {
    app,
    exited,
    said: () => (output() ? `\nprogram output:\n${output()}` : ''),
    end: () => endGroup(app),
  };
}

// The visible windows titled Rallyscope of one process. Another test file may
// have its own window open on the same display, so the search is narrowed to
// the process.
export async function visibleWindows(pid) {
  try {
    const { stdout } = await run('xdotool', ['search', '--all', '--onlyvisible', '--pid', String(pid), '--name', '^Rallyscope$']);
    return stdout.split('\n').filter(Boolean);
  } catch {
    return []; // xdotool exits 1 while nothing matches
  }
}

// The program's visible windows, once there are any, while it runs.
export async function findVisibleWindow(app, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline && app.exitCode === null && app.signalCode === null) {
    const ids = await visibleWindows(app.pid);
    if (ids.length > 0) return ids;
    await sleep(100);
  }
  return [];
}

// Ctrl+Q to the window, the way the user quits.
export async function pressQuit(id) {
  try {
    await run('xdotool', ['key', '--window', id, 'ctrl+q']);
  } catch (error) {
    // The program may already be gone when the keys' release is sent to its window.
    if (!/BadWindow/.test(String(error.stderr))) throw error;
  }
  // Whatever xdotool managed to send, no key stays held for the next window
  // (a held Ctrl+Q would quit it the moment it has focus).
  await run('xdotool', ['keyup', 'ctrl+q']);
}

// The exit status, or null when the process has not ended within ms.
export async function exitWithin(exited, ms) {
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
