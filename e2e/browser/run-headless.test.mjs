// `make run` on a machine without a display: scripts/run.sh starts the stand-in
// and serves the built web UI to a browser. The page itself and deep routes must
// answer the page, and the sign-in screen must come up in Chromium.

import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { launchBrowser } from '../support/browser.mjs';
import { REPO_ROOT } from '../support/devserver.mjs';
import { captureOutput, endGroup, freePort } from '../support/processes.mjs';

// What a browser sends when the user types an address.
const BROWSER_ACCEPT = 'text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8';

describe('make run without a display', { timeout: 120_000 }, () => {
  let child;
  let data;
  let origin;
  let output = () => '';

  before(async () => {
    data = await mkdtemp(join(tmpdir(), 'rs-run-'));
    const port = await freePort();
    origin = `http://127.0.0.1:${port}`;
    const env = { ...process.env, RS_WEB_PORT: String(port), RS_DATA_DIR: data };
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    // Its own process group, so the stand-in and the preview server go with it.
    child = spawn('bash', [resolve(REPO_ROOT, 'scripts/run.sh')], { env, detached: true, stdio: ['ignore', 'pipe', 'pipe'] });
    output = captureOutput(child);
    const deadline = Date.now() + 60_000;
    for (;;) {
      try {
        if ((await fetch(`${origin}/`)).ok) break;
      } catch {
        // not listening yet
      }
      if (child.exitCode !== null) throw new Error(`run.sh exited early:\n${output()}`);
      if (Date.now() > deadline) throw new Error(`run.sh served nothing at ${origin}:\n${output()}`);
      await new Promise((done) => setTimeout(done, 200));
    }
  });

  after(async () => {
    if (child) await endGroup(child);
    await rm(data, { recursive: true, force: true });
  });

  for (const path of ['/', '/app/home', '/auth/login']) {
    it(`answers ${path} with the page`, async () => {
      const res = await fetch(`${origin}${path}`, { headers: { Accept: BROWSER_ACCEPT } });
      assert.equal(res.status, 200, output());
      assert.match(res.headers.get('content-type') ?? '', /text\/html/);
      assert.match(await res.text(), /<div id="root">/);
    });
  }

  it('shows the sign-in screen in Chromium', async () => {
    const browser = await launchBrowser();
    try {
      const page = await browser.newPage();
      await page.goto(`${origin}/app/home`);
      await page.waitForURL('**/auth/login');
      await page.getByRole('button', { name: 'Continue with Google' }).waitFor();
    } finally {
      await browser.close();
    }
  });
});
