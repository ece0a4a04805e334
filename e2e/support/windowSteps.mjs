// Steps a person takes in the real window, for desktop suites driving it
// through a WebDriver session: wait for the page to reach a state, click a
// control found by the name a person reads (its label or its text), and keep
// a picture of the window.

import { saveShot } from './screenshots.mjs';

// W3C WebDriver's key for an element reference.
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
// One page-side wait stays under the driver's script timeout; loops of them
// give loading, downloading and cutting on a busy machine the time they need.
const PAGE_WAIT_MS = 10_000;
const DEADLINE_MS = 120_000;

/** Polls a page expression until it is truthy; answers its value, or fails naming `what`. */
export async function waitUntil(session, expression, what, deadlineMs = DEADLINE_MS) {
  const deadline = Date.now() + deadlineMs;
  for (;;) {
    let value;
    try {
      value = await session.waitInPage(expression, PAGE_WAIT_MS);
    } catch (error) {
      // The page may load itself again while a wait runs (a freshly started
      // program settles its first page); the next wait asks the new one.
      if (!/before the unload event/.test(error.message)) throw error;
    }
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
  }
}

// In the page: the first shown, enabled element matching `css` (inside the
// first element matching `within`, if given) whose label or whole text is `name`.
const FIND_NAMED = `(css, name, within) => {
  const scopes = within ? [...document.querySelectorAll(within)] : [document];
  for (const scope of scopes) {
    for (const element of scope.querySelectorAll(css)) {
      const named = element.getAttribute('aria-label') === name || element.textContent.replace(/\\s+/g, ' ').trim() === name;
      if (named && !element.disabled && element.getClientRects().length > 0) return element;
    }
  }
  return null;
}`;

/** Whether a shown, enabled control like `css` named `name` is in the page now. */
export function hasNamed(session, css, name, within = null) {
  return session.executeAsync(
    `const [css, name, within, done] = arguments; done(Boolean((${FIND_NAMED})(css, name, within)));`,
    [css, name, within],
  );
}

/** Waits for a control like `css` named `name` (optionally inside `within`), then clicks it as a pointer would. */
export async function clickNamed(session, css, name, within = null, deadlineMs = DEADLINE_MS) {
  const args = JSON.stringify([css, name, within]);
  await waitUntil(session, `(${FIND_NAMED})(...${args}) !== null`, `${css} "${name}"`, deadlineMs);
  const element = await session.executeAsync(
    `const [css, name, within, done] = arguments; done((${FIND_NAMED})(css, name, within));`,
    [css, name, within],
  );
  await session.command('POST', `/element/${element[ELEMENT]}/click`, {});
}

/**
 * The window, saved for a person to look at once what moves has come to rest
 * (toasts sliding in, dialogs fading; endless spinners aside) and the page
 * has painted it: the driver's picture is the last painted frame.
 */
export async function shootWindow(session, name) {
  await session.waitInPage(
    `document.getAnimations().every((a) => a.playState !== 'running' || a.effect?.getComputedTiming().iterations === Infinity)`,
    PAGE_WAIT_MS / 2,
  );
  await session.executeAsync(`const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(null)));`);
  await saveShot(name, await session.command('GET', '/screenshot'));
}
