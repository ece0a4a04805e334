// Child processes of the end-to-end suites: a free port to start them on, a
// private set of user folders, their output kept for the failure message, and
// an end that reaches every process they started.

import { chmod, mkdir, mkdtemp, rm } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// A loopback port nobody listens on at the moment of asking.
export async function freePort() {
  const server = createServer();
  await new Promise((ready, fail) => {
    server.once('error', fail);
    server.listen(0, '127.0.0.1', ready);
  });
  const { port } = server.address();
  await new Promise((done) => server.close(done));
  return port;
}

// The program keeps its settings, web storage, deep-link socket and desktop
// registration in the XDG folders. Every run gets its own, so tests never see
// each other's saved window state and never touch the real home.
export async function makeUserDirs() {
  const root = await mkdtemp(join(tmpdir(), 'rs-e2e-'));
  const dirs = {
    root,
    home: join(root, 'home'),
    config: join(root, 'config'),
    data: join(root, 'data'),
    cache: join(root, 'cache'),
    runtime: join(root, 'runtime'),
  };
  for (const dir of Object.values(dirs)) await mkdir(dir, { recursive: true });
  await chmod(dirs.runtime, 0o700);
  const env = { ...process.env };
  // A leftover inspector address from the caller's shell would put a direct
  // launch into automation mode.
  delete env.WEBKIT_INSPECTOR_SERVER;
  delete env.WEBKIT_INSPECTOR_HTTP_SERVER;
  Object.assign(env, {
    HOME: dirs.home,
    XDG_CONFIG_HOME: dirs.config,
    XDG_DATA_HOME: dirs.data,
    XDG_CACHE_HOME: dirs.cache,
    XDG_RUNTIME_DIR: dirs.runtime,
  });
  // WebKit's helper processes can still be writing their shader cache for a
  // moment after the program exits, so a removal may meet a folder refilling.
  return { dirs, env, remove: () => rm(root, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 }) };
}

// Collects a child's output without echoing it, so a passing run stays quiet
// and a failing one can show what the process said.
export function captureOutput(child, limit = 64 * 1024) {
  let text = '';
  const keep = (chunk) => {
    text = (text + chunk.toString()).slice(-limit);
  };
  child.stdout?.on('data', keep);
  child.stderr?.on('data', keep);
  return () => text;
}

// Ends the process group of a child started with `detached: true`. The
// children it starts (WebKitWebDriver launches the program, the program its
// WebKit helpers) share its group and would outlive it, so the whole group
// goes: SIGTERM, SIGKILL after the grace period, and SIGKILL once more for
// whatever is left, even when the child itself is gone.
export async function endGroup(child, graceMs = 2_000) {
  if (!child.pid) return; // never started
  const signalGroup = (signal) => {
    try {
      process.kill(-child.pid, signal);
    } catch {
      // Nobody left in the group.
    }
  };
  if (child.exitCode === null && child.signalCode === null) {
    const exited = new Promise((done) => child.once('exit', done));
    signalGroup('SIGTERM');
    const timer = setTimeout(() => signalGroup('SIGKILL'), graceMs);
    await exited;
    clearTimeout(timer);
  }
  signalGroup('SIGKILL');
}
