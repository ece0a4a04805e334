// Sign-in in the desktop program, with the system browser played by a stand-in
// xdg-open: Google through the loopback listener, Apple through a deep link
// handed to the running program.

import assert from 'node:assert/strict';
import { mkdtemp, readFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, afterEach, before, describe, it } from 'node:test';

import { startDevserver } from '../support/devserver.mjs';
import { BINARY, REPO_ROOT, startSession } from './driver.mjs';

const FAKE_BROWSER = resolve(REPO_ROOT, 'e2e/desktop/fake-browser');

// The page may load again while a script waits in it (WebDriver then reports
// the unload); such a wait is simply started again.
async function waitRetrying(session, expression, totalMs) {
  const deadline = Date.now() + totalMs;
  while (Date.now() < deadline) {
    try {
      const value = await session.waitInPage(expression, 5_000);
      if (value) return value;
    } catch (error) {
      if (!/unload|no such frame/i.test(String(error.message))) throw error;
      await new Promise((done) => setTimeout(done, 200));
    }
  }
  return null;
}

async function clickButton(session, text) {
  // Clicked from a timer so the script answers before the page moves on.
  const found = await waitRetrying(
    session,
    `(() => { const b = [...document.querySelectorAll('button')].find((x) => x.textContent.includes(${JSON.stringify(text)}));
              if (b) setTimeout(() => b.click(), 0); return Boolean(b); })()`,
    15_000,
  );
  assert.ok(found, `no button "${text}"`);
}

function signedInAt(session) {
  return waitRetrying(
    session,
    `location.pathname === '/app/home' && localStorage.getItem('rallyscope_token') && JSON.parse(localStorage.getItem('user_data') || 'null')?.email`,
    // A cold first start of the program (the deep-link hand-over starts a
    // second process) can take a while on a loaded machine.
    45_000,
  );
}

describe('desktop sign-in', { timeout: 180_000 }, () => {
  let api;
  let session;
  let browserLog;

  before(async () => {
    api = await startDevserver();
  });

  after(async () => {
    await api?.dispose();
  });

  afterEach(async () => {
    await session?.close();
    session = undefined;
  });

  async function open(login) {
    browserLog = join(await mkdtemp(join(tmpdir(), 'rs-browser-')), 'browser.log');
    session = await startSession({
      env: {
        PATH: `${FAKE_BROWSER}:${process.env.PATH}`,
        RS_FAKE_BROWSER_LOGIN: login,
        RS_FAKE_BROWSER_LOG: browserLog,
        RS_PROGRAM: BINARY,
      },
    });
    await session.navigate('rs-app://localhost/auth/login');
  }

  it('signs in with Google through the loopback listener', async () => {
    await open('coach@demo.rallyscope.app');
    await clickButton(session, 'Continue with Google');
    const email = await signedInAt(session);
    // What the stand-in browser saw tells a stalled hand-over from a refused one.
    const log = await readFile(browserLog, 'utf8').catch(() => '');
    assert.equal(email, 'coach@demo.rallyscope.app', `browser log:\n${log}`);
    assert.match(log, /redirect_uri=http%3A%2F%2Flocalhost%3A708[01]%2Fauth%2Fcallback/);
  });

  it('signs in with Apple through a deep link to the running program', async () => {
    await open('coach@demo.rallyscope.app');
    await clickButton(session, 'Continue with Apple');
    const email = await signedInAt(session);
    const log = await readFile(browserLog, 'utf8').catch(() => '');
    assert.equal(email, 'coach@demo.rallyscope.app', `browser log:\n${log}`);
    assert.match(log, /handoff app\.rallyscope\.desktop:\/\/auth\/callback/);
  });
});
