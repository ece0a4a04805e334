// The same web UI inside the desktop program: it detects the host, reads the
// platform, and restores a stored session against the real stand-in from the
// program's private origin.

import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { startDevserver } from '../support/devserver.mjs';
import { startSession } from './driver.mjs';

const COACH = 'coach@demo.rallyscope.app';

describe('the web UI inside the host', { timeout: 120_000 }, () => {
  let api;
  let session;

  before(async () => {
    api = await startDevserver();
    session = await startSession();
  });

  after(async () => {
    await session?.close();
    await api?.dispose();
  });

  it('detects the host and its platform', async () => {
    const platform = await session.waitInPage(`document.querySelector('[data-testid=platform]')?.textContent`);
    assert.equal(platform, 'Running on linux');
    const host = await session.executeAsync(`arguments[0](typeof window.__RS_HOST__)`);
    assert.equal(host, 'object');
  });

  it('restores a stored session from the private origin', async () => {
    const tokens = await api.mintSession(COACH);
    await session.executeAsync(
      `const [access, refresh, done] = arguments;
       localStorage.setItem('rallyscope_token', access);
       localStorage.setItem('refresh_token', refresh);
       done(null);`,
      [tokens.access_token, tokens.refresh_token],
    );
    await session.navigate('rs-app://localhost/app/home');
    const text = await session.waitInPage(
      `document.querySelector('[data-testid=session]')?.textContent === 'Signed in as ${COACH}'`,
      10_000,
    );
    assert.ok(text, 'the session was restored');
    const user = await session.executeAsync(`arguments[0](JSON.parse(localStorage.getItem('user_data')))`);
    assert.equal(user.email, COACH);
    assert.equal(user.role, 'user');
  });
});
