// What every browser suite runs against: the built web UI, the stand-in and
// Chromium, started once per suite and stopped after it.

import { after, before } from 'node:test';

import { launchBrowser } from './browser.mjs';
import { startDevserver } from './devserver.mjs';
import { serveWebUi } from './static.mjs';

/**
 * Registers the suite's before/after hooks; the returned object's `web`, `api`
 * and `browser` are filled in once the hooks ran. The stand-in accepts the
 * served UI's origin on top of `devserverOptions`.
 */
export function browserSuite(devserverOptions = {}) {
  const suite = { web: undefined, api: undefined, browser: undefined };
  before(async () => {
    suite.web = await serveWebUi();
    suite.api = await startDevserver({ ...devserverOptions, corsOrigins: [suite.web.origin] });
    suite.browser = await launchBrowser();
  });
  after(async () => {
    await suite.browser?.close();
    await suite.api?.dispose();
    await suite.web?.close();
  });
  return suite;
}

/** A page on /app/home signed in as the demo account, its tokens stored as after an earlier visit. */
export async function signedInPage(suite, email, viewport) {
  const tokens = await suite.api.mintSession(email);
  const context = await suite.browser.newContext({ viewport });
  const page = await context.newPage();
  await page.goto(`${suite.web.origin}/auth/login`);
  await page.evaluate((t) => {
    localStorage.setItem('rallyscope_token', t.access_token);
    localStorage.setItem('refresh_token', t.refresh_token);
  }, tokens);
  await page.goto(`${suite.web.origin}/app/home`);
  await page.waitForURL('**/app/home');
  return { context, page };
}
