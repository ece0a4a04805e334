// The stand-in's demo match with a video, found through the service like the
// web UI finds it, and what its scout data says the player must show: each
// set's first touch, and the video second that shows it. The video's own
// facts (the scout clock at second 0, frames per second) come from the
// stand-in's demo constants, so the tests never carry a copy of them.

import { resolve } from 'node:path';

import { API_BASE, REPO_ROOT } from './devserver.mjs';

const DEVSERVER = resolve(REPO_ROOT, 'devserver');
const EDITION = '2025-2026';
const ROUND = 'Round 1';

/** `startClock`, `fps`, `fileName` … of the demo match video, read from the stand-in's source. */
export async function demoMatchVideo() {
  const { tsImport } = await import(resolve(DEVSERVER, 'node_modules/tsx/dist/esm/api/index.mjs'));
  const module = await tsImport(resolve(DEVSERVER, 'src/demo/videos/match-video-encode.ts'), import.meta.url);
  return module.DEMO_MATCH_VIDEO;
}

/** Seconds of a scout clock such as "20.31.11" (dots or colons). */
export function scoutClockSeconds(clock) {
  const parts = clock.trim().replaceAll(':', '.').split('.').map(Number);
  if (parts.length !== 3 || parts.some((part) => !Number.isFinite(part))) throw new Error(`not a scout clock: ${clock}`);
  const [hours, minutes, seconds] = parts;
  return hours * 3600 + minutes * 60 + seconds;
}

async function apiGet(accessToken, path) {
  const response = await fetch(`${API_BASE}${path}`, { headers: { authorization: `Bearer ${accessToken}` } });
  if (!response.ok) throw new Error(`GET ${path} -> HTTP ${response.status}: ${await response.text()}`);
  return (await response.json()).data;
}

/** The match detail of the demo fixture that has a match video and a scout file aligned with it. */
export async function findDemoMatch(accessToken) {
  const editions = await apiGet(accessToken, '/editions');
  const edition = editions.find((e) => e.edition_year === EDITION);
  if (!edition) throw new Error(`no edition ${EDITION} among ${editions.map((e) => e.edition_year).join(', ')}`);
  const listed = await apiGet(accessToken, `/matches/by-edition/${edition.id}`);
  const match = (listed.matches ?? listed).find((m) => m.round === ROUND);
  if (!match) throw new Error(`no ${ROUND} in ${EDITION}`);
  return apiGet(accessToken, `/matches/${match.id}`);
}

/** The second of the demo video that shows the scout clock `clock`. */
export function videoSecondOf(clock, video) {
  return scoutClockSeconds(clock) - scoutClockSeconds(video.startClock);
}

/**
 * Every set of the match's primary scout file in set order, with its timed
 * touches, its first touch (the earliest by scout clock) and the video second
 * that shows that touch.
 */
export async function setStarts(accessToken, matchId, video) {
  const sets = await apiGet(accessToken, `/matches/${matchId}/scout/sets`);
  const starts = [];
  for (const set of [...sets].sort((a, b) => a.set_number - b.set_number)) {
    const actions = await apiGet(accessToken, `/matches/scout/sets/${set.id}/actions`);
    const timed = actions.filter((a) => a.local_timestamp?.trim());
    if (timed.length === 0) continue;
    const first = timed.reduce((earliest, a) =>
      scoutClockSeconds(a.local_timestamp) < scoutClockSeconds(earliest.local_timestamp) ? a : earliest,
    );
    starts.push({
      setNumber: set.set_number,
      setId: set.id,
      syncOffset: set.video_sync_offset,
      actions: timed,
      action: first,
      videoSecond: videoSecondOf(first.local_timestamp, video),
    });
  }
  return starts;
}
