// Starts the real stand-in service for a test file: fresh data folder, the
// default port the web builds point at, stopped and removed afterwards.

import { spawn, execFile } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { promisify } from 'node:util';
import { fileURLToPath } from 'node:url';

import { captureOutput, endGroup } from './processes.mjs';

export const REPO_ROOT = fileURLToPath(new URL('../../', import.meta.url));
const DEVSERVER = resolve(REPO_ROOT, 'devserver');
export const API_PORT = 8787;
export const API_BASE = `http://127.0.0.1:${API_PORT}/api/v1`;

const run = promisify(execFile);

async function healthy() {
  try {
    const res = await fetch(`${API_BASE}/health`);
    return res.ok;
  } catch {
    return false;
  }
}

// `catalogue: 'large'` adds the stand-in's five big leagues beside the demo
// league, for measuring the workspace at a realistic size.
export async function startDevserver({ accessTtl = 3600, corsOrigins = [], catalogue = 'demo' } = {}) {
  if (await healthy()) {
    throw new Error(`port ${API_PORT} is already serving a stand-in; stop it before running the end-to-end tests`);
  }
  const data = await mkdtemp(join(tmpdir(), 'rs-devserver-'));
  // Tokens minted by the command-line tool follow the same lifetime.
  const env = { ...process.env, RS_ACCESS_TOKEN_TTL: String(accessTtl) };
  const child = spawn(
    process.execPath,
    [resolve(DEVSERVER, 'node_modules/tsx/dist/cli.mjs'), 'src/main.ts', '--port', String(API_PORT), '--data', data,
      '--access-ttl', String(accessTtl), '--log-level', 'warn', '--cors-origins', corsOrigins.join(','),
      '--catalogue', catalogue],
    { cwd: DEVSERVER, env, stdio: ['ignore', 'pipe', 'pipe'], detached: true },
  );
  const output = captureOutput(child);
  const deadline = Date.now() + 30_000;
  while (!(await healthy())) {
    if (child.exitCode !== null) throw new Error(`the stand-in exited early:\n${output()}`);
    if (Date.now() > deadline) throw new Error(`the stand-in did not become healthy:\n${output()}`);
    await new Promise((done) => setTimeout(done, 100));
  }

  const server = {
    data,
    output,
    // Tokens for a demo account, minted straight in the database.
    async mintSession(email) {
      const { stdout } = await run(
        process.execPath,
        [resolve(DEVSERVER, 'node_modules/tsx/dist/cli.mjs'), 'src/cli/mint-session.ts', '--data', data, '--email', email],
        { cwd: DEVSERVER, env },
      );
      return JSON.parse(stdout.trim().split('\n').at(-1));
    },
    stop: () => endGroup(child, 5_000),
    async dispose() {
      await server.stop();
      await rm(data, { recursive: true, force: true });
    },
  };
  return server;
}
