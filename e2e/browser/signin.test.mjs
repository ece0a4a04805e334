// Sign-in in a plain browser against the real stand-in and its simulated
// provider page: existing users with Google and Apple, a whitelisted newcomer
// who registers, an unknown address, cancel and decline notices, a signed-out
// deep link, and sign-out.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { browserSuite } from '../support/browserSuite.mjs';

describe('browser sign-in', { timeout: 180_000 }, () => {
  const suite = browserSuite();

  async function freshPage(viewport = { width: 1280, height: 800 }) {
    const context = await suite.browser.newContext({ viewport });
    const page = await context.newPage();
    return { context, page };
  }

  async function startWith(page, provider) {
    await page.goto(`${suite.web.origin}/auth/login`);
    await page.getByRole('button', { name: `Continue with ${provider}` }).click();
    await page.waitForURL(/\/auth\/(google|apple)\/login/);
  }

  it('signs in with Google, stays signed in on reload, signs out, and handles a signed-out deep link', async () => {
    const { context, page } = await freshPage();
    await startWith(page, 'Google');
    await page.locator('button.account[value="coach@demo.rallyscope.app"]').click();
    await page.waitForURL('**/app/home');
    await page.getByText('Welcome, Giulia!').waitFor();
    await page.reload();
    await page.waitForURL('**/app/home');
    assert.ok(await page.evaluate(() => localStorage.getItem('rallyscope_token')));

    const token = await page.evaluate(() => localStorage.getItem('rallyscope_token'));
    // The frame's own bar controls stand in until the workspace arrives and puts its own there.
    await page.getByRole('tablist', { name: 'Workspace tabs' }).waitFor();
    await page.getByRole('button', { name: 'Account' }).click();
    await page.getByRole('menuitem', { name: 'Sign out' }).click();
    await page.getByRole('button', { name: 'Sign out', exact: true }).click();
    await page.waitForURL('**/auth/login');
    assert.deepEqual(
      await page.evaluate(() => [localStorage.getItem('rallyscope_token'), localStorage.getItem('refresh_token')]),
      [null, null],
    );
    // Signing out ended the session at the service too.
    const profile = await fetch('http://127.0.0.1:8787/api/v1/profile', { headers: { Authorization: `Bearer ${token}` } });
    assert.equal(profile.status, 401);

    // A signed-out deep link lands on sign-in; signing in then lands on home.
    await page.goto(`${suite.web.origin}/app/matches/42`);
    await page.waitForURL('**/auth/login');
    await page.getByRole('button', { name: 'Continue with Google' }).click();
    await page.locator('button.account[value="coach@demo.rallyscope.app"]').click();
    await page.waitForURL('**/app/home');
    await context.close();
  });

  it('signs in an existing user with Apple', async () => {
    const { context, page } = await freshPage();
    await startWith(page, 'Apple');
    await page.locator('button.account[value="player@demo.rallyscope.app"]').click();
    await page.waitForURL('**/app/home');
    const user = await page.evaluate(() => JSON.parse(localStorage.getItem('user_data')));
    assert.equal(user.email, 'player@demo.rallyscope.app');
    await context.close();
  });

  it('lets a whitelisted newcomer complete registration', async () => {
    const { context, page } = await freshPage();
    await startWith(page, 'Google');
    await page.locator('input[name="email"]').fill('invited@demo.rallyscope.app');
    await page.getByRole('button', { name: 'Continue', exact: true }).click();
    await page.waitForURL('**/auth/complete-registration');
    await page.getByText('Complete your profile').waitFor();
    await page.getByText('One last step for invited@demo.rallyscope.app').waitFor();

    await page.getByLabel('First Name').fill('   ');
    await page.getByLabel('Last Name').fill('Verdi');
    await page.getByRole('button', { name: 'Continue' }).click();
    await page.getByText('First name is required').waitFor();

    await page.getByLabel('First Name').fill('Anna');
    await page.getByRole('button', { name: 'Continue' }).click();
    await page.waitForURL('**/app/home');
    await page.getByText('Welcome, Anna!').waitFor();
    await context.close();
  });

  it('sends an unknown address to the not-registered screen', async () => {
    const { context, page } = await freshPage();
    await startWith(page, 'Google');
    await page.locator('input[name="email"]').fill('stranger@demo.rallyscope.app');
    await page.getByRole('button', { name: 'Continue', exact: true }).click();
    await page.waitForURL('**/auth/not-registered');
    await page.getByText("You're not registered yet").waitFor();
    await page.getByText('stranger@demo.rallyscope.app', { exact: false }).first().waitFor();
    await page.getByRole('button', { name: 'Back to Sign In' }).click();
    await page.waitForURL('**/auth/login');
    await context.close();
  });

  for (const [button, notice] of [
    ['Cancel', 'Sign-in was canceled. Choose a provider to try again.'],
    ['Decline', 'Sign-in was declined by the provider. You can try again.'],
  ]) {
    it(`shows the notice after ${button.toLowerCase()} at the provider`, async () => {
      const { context, page } = await freshPage();
      await startWith(page, 'Google');
      await page.getByRole('button', { name: button, exact: true }).click();
      await page.waitForURL('**/auth/login');
      await page.getByRole('alert').filter({ hasText: notice }).waitFor();
      await context.close();
    });
  }

  it('shows the narrow presentation below 1024 px', async () => {
    const { context, page } = await freshPage({ width: 420, height: 860 });
    await page.goto(`${suite.web.origin}/auth/login`);
    await page.getByText('Manage your team and track performance.').waitFor();
    await page.getByText('Platform Features').waitFor();
    await context.close();
  });
});
