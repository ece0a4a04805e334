// A stored session in a plain browser against the real stand-in: restored,
// refreshed when the access token has expired, kept while the service is down,
// and dropped when the service says it is over.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { browserSuite } from '../support/browserSuite.mjs';

const ACCESS_TTL = 5;
const COACH = 'coach@demo.rallyscope.app';

describe('session restore in the browser', { timeout: 120_000 }, () => {
  const suite = browserSuite({ accessTtl: ACCESS_TTL });

  // Opens the app with the given storage already in place, as after an earlier visit.
  async function openWith(storage) {
    const context = await suite.browser.newContext();
    const page = await context.newPage();
    const requests = [];
    page.on('request', (r) => {
      if (r.url().includes('/api/v1/')) requests.push(`${r.method()} ${new URL(r.url()).pathname}`);
    });
    await page.goto(`${suite.web.origin}/blank-for-storage`);
    await page.evaluate((entries) => {
      localStorage.clear();
      for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value);
    }, storage);
    await page.goto(`${suite.web.origin}/app/home`);
    return { context, page, requests };
  }

  // Signed in, the app keeps its home route; signed out, it goes to sign-in.
  const signedIn = (page) =>
    page.waitForFunction(
      (email) => location.pathname === '/app/home' && JSON.parse(localStorage.getItem('user_data') ?? 'null')?.email === email,
      COACH,
    );
  const signedOut = (page) => page.waitForURL('**/auth/login');
  const storedTokens = (page) =>
    page.evaluate(() => ({
      access: localStorage.getItem('rallyscope_token'),
      refresh: localStorage.getItem('refresh_token'),
      user: localStorage.getItem('user_data'),
    }));

  it('restores a stored session and re-validates the user', async () => {
    const tokens = await suite.api.mintSession(COACH);
    const { context, page, requests } = await openWith({
      rallyscope_token: tokens.access_token,
      refresh_token: tokens.refresh_token,
      user_data: JSON.stringify({ id: 'stale', email: COACH, first_name: 'Old' }),
    });
    await signedIn(page);
    await page.waitForFunction(() => JSON.parse(localStorage.getItem('user_data') ?? '{}').id !== 'stale');
    assert.ok(requests.includes('GET /api/v1/profile'), requests.join(', '));
    assert.ok(!requests.some((r) => r.includes('refresh-token')), 'a valid token needs no refresh');
    const stored = await storedTokens(page);
    const user = JSON.parse(stored.user);
    assert.equal(user.role, 'user', 'global_role is stored as role');
    assert.ok(Array.isArray(user.extra_permissions));
    assert.notEqual(user.id, 'stale');
    await context.close();
  });

  it('refreshes an expired access token once and rotates the refresh token', async () => {
    const tokens = await suite.api.mintSession(COACH);
    await new Promise((done) => setTimeout(done, (ACCESS_TTL + 1) * 1000));
    const { context, page, requests } = await openWith({
      rallyscope_token: tokens.access_token,
      refresh_token: tokens.refresh_token,
      user_data: JSON.stringify({ id: 'x', email: COACH }),
    });
    // The cached user shows at once; the refresh happens behind it.
    await page.waitForFunction((old) => localStorage.getItem('rallyscope_token') !== old, tokens.access_token);
    await page.waitForFunction(() => JSON.parse(localStorage.getItem('user_data') ?? '{}').id !== 'x');
    await signedIn(page);
    assert.equal(requests.filter((r) => r === 'POST /api/v1/refresh-token').length, 1, requests.join(', '));
    const stored = await storedTokens(page);
    assert.notEqual(stored.access, tokens.access_token);
    assert.notEqual(stored.refresh, tokens.refresh_token, 'the refresh token rotates');
    await context.close();
  });

  it('starts with only a refresh token by refreshing first', async () => {
    const tokens = await suite.api.mintSession(COACH);
    const { context, page, requests } = await openWith({ refresh_token: tokens.refresh_token });
    await signedIn(page);
    assert.deepEqual(requests.slice(0, 2), ['POST /api/v1/refresh-token', 'GET /api/v1/profile']);
    await context.close();
  });

  it('signs out when the session was ended elsewhere', async () => {
    const tokens = await suite.api.mintSession(COACH);
    await fetch('http://127.0.0.1:8787/api/v1/auth/logout', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ refresh_token: tokens.refresh_token }),
    });
    const { context, page } = await openWith({
      rallyscope_token: tokens.access_token,
      refresh_token: tokens.refresh_token,
      user_data: JSON.stringify({ id: 'x', email: COACH }),
    });
    await signedOut(page);
    const stored = await storedTokens(page);
    assert.deepEqual(stored, { access: null, refresh: null, user: null });
    await context.close();
  });

  it('stays signed in with the cached user while the service is unreachable', async () => {
    const tokens = await suite.api.mintSession(COACH);
    await suite.api.stop();
    const { context, page } = await openWith({
      rallyscope_token: tokens.access_token,
      refresh_token: tokens.refresh_token,
      user_data: JSON.stringify({ id: 'cached', email: COACH }),
    });
    await signedIn(page);
    const stored = await storedTokens(page);
    assert.equal(stored.refresh, tokens.refresh_token, 'a network failure never ends the session');
    await context.close();
  });
});
