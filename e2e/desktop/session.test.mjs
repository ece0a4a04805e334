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
    const seen = await session.executeAsync(
      `arguments[0]({ host: typeof window.__RS_HOST__, platform: window.__RS_PLATFORM__,
                    })`,
    );
    assert.equal(seen.host, 'object');
    assert.equal(seen.platform, 'linux');
  });

  it('restores a stored session from the private origin', async () => {
    const tokens = await api.mintSession(COACH);
    await session.storeTokens(tokens);
    await session.navigate('rs-app://localhost/app/home');
    // Signed in, the app stays on its home route instead of going to sign-in,
    // and the user record is re-validated from the service.
    const email = await session.waitInPage(
      `location.pathname === '/app/home' && JSON.parse(localStorage.getItem('user_data') || 'null')?.first_name && JSON.parse(localStorage.getItem('user_data')).email`,
      10_000,
    );
    assert.equal(email, COACH);
    await new Promise((done) => setTimeout(done, 1000));
    assert.equal(await session.executeAsync(`arguments[0](location.pathname)`), '/app/home');
    const user = await session.executeAsync(`arguments[0](JSON.parse(localStorage.getItem('user_data')))`);
    assert.equal(user.email, COACH);
    assert.equal(user.role, 'user');
  });
});
