// The analysis screen and its match video as browser tests watch them: opened
// signed in with the video loaded, moved by its scrubber, and where a seek
// started. Seeks are recorded where they start because "seeking" carries the
// position asked for, while the video may settle a frame away from it.

import { signedInPage } from './browserSuite.mjs';

export const VIDEO = '[data-testid="match-video"]';
// Loading and seeking a video has no fixed duration on a loaded machine.
const SLOW = { timeout: 60_000 };

/** Has every later page of `page` record the positions its seeks start at. */
function recordSeeks(page) {
  return page.addInitScript(() => {
    window.__seeks = [];
    document.addEventListener('seeking', (event) => window.__seeks.push(event.target.currentTime), true);
  });
}

/** Waits until the match video knows its duration. */
export function waitForVideo(page) {
  return page.waitForFunction(
    (selector) => {
      const video = document.querySelector(selector);
      return video && video.readyState >= 1 && Number.isFinite(video.duration) && video.duration > 0;
    },
    VIDEO,
    SLOW,
  );
}

/** A page signed in as `email` on the match's analysis screen, recording its seeks, once its video has loaded. */
export async function openAnalysisScreen(suite, email, viewport, matchId) {
  const opened = await signedInPage(suite, email, viewport);
  await recordSeeks(opened.page);
  await opened.page.goto(`${suite.web.origin}/app/home/m/${matchId}`);
  await waitForVideo(opened.page);
  return opened;
}

/** Waits until the video rests at `at` seconds (or its end, 'end') within `within` seconds. */
export function waitForTime(page, at, within = 0.01) {
  return page.waitForFunction(
    ([selector, target, tolerance]) => {
      const video = document.querySelector(selector);
      if (!video || video.seeking) return false;
      return Math.abs(video.currentTime - (target === 'end' ? video.duration : target)) <= tolerance;
    },
    [VIDEO, at, within],
    SLOW,
  );
}

/** Moves the scrubber to `seconds` the way dragging it does, then leaves it so keys go to the player. */
export async function scrubTo(page, seconds) {
  await page.getByRole('slider', { name: 'Video progress' }).fill(String(seconds));
  await page.evaluate(() => document.activeElement?.blur());
  await waitForTime(page, seconds, 0.11);
}

/**
 * Runs `act`, then returns the first position a seek started at after it.
 * The video stops on that frame, which the player would otherwise play on
 * from, so a screenshot shows it.
 */
export async function seekStartedBy(page, act) {
  const before = await page.evaluate(() => {
    document.addEventListener('seeked', (event) => event.target.pause(), { capture: true, once: true });
    return window.__seeks.length;
  });
  await act();
  await page.waitForFunction((n) => window.__seeks.length > n, before, SLOW);
  await page.waitForFunction(
    (selector) => {
      const video = document.querySelector(selector);
      return video.paused && !video.seeking;
    },
    VIDEO,
    SLOW,
  );
  return page.evaluate((n) => window.__seeks[n], before);
}
