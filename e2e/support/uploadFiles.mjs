// What the upload suites send and where they send it: a real scout file of
// another league's match, a short video made on the spot, and a demo match of
// Aurora's that has neither scout data nor a video yet.

import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { stat } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';

import { API_BASE } from './devserver.mjs';

const run = promisify(execFile);

// A real match of the German women's league: its teams are nobody in the demo leagues.
export const SCOUT_FIXTURE = '/work/shared/fixtures/scout/stuttgart-schwerin-2018.dvw';
export const SCOUT_FIXTURE_TEAMS = { home: 'Allianz MTV Stuttgart', away: 'SSC Palmberg Schwerin' };

const EDITION = '2025-2026';
const UPLOAD_PART_BYTES = 5 * 1024 * 1024;

export async function apiGet(accessToken, path) {
  const response = await fetch(`${API_BASE}${path}`, { headers: { authorization: `Bearer ${accessToken}` } });
  if (!response.ok) throw new Error(`GET ${path} -> HTTP ${response.status}: ${await response.text()}`);
  return (await response.json()).data;
}

/**
 * Writes `name` in `folder`: a playable H.264 video of `seconds` seconds whose
 * noise keeps it larger than three upload parts, so its progress has steps.
 * Answers its path and size.
 */
export async function makeTestVideo(folder, name = 'sideline.mp4', seconds = 6) {
  const path = join(folder, name);
  await run('ffmpeg', [
    '-hide_banner', '-loglevel', 'error', '-y',
    '-f', 'lavfi', '-i', 'testsrc2=size=640x360:rate=25,noise=alls=30:allf=t',
    '-t', String(seconds),
    '-c:v', 'libx264', '-preset', 'ultrafast', '-pix_fmt', 'yuv420p', '-qp', '26',
    '-movflags', '+faststart',
    path,
  ]);
  const { size } = await stat(path);
  if (size <= 3 * UPLOAD_PART_BYTES) throw new Error(`the test video is only ${size} bytes, not more than three parts`);
  return { path, size };
}

/** The detail of this season's demo match in `round`, checked to have no scout file and no video. */
export async function bareAuroraMatch(accessToken, round) {
  const editions = await apiGet(accessToken, '/editions');
  const edition = editions.find((e) => e.edition_year === EDITION);
  if (!edition) throw new Error(`no edition ${EDITION}`);
  const listed = await apiGet(accessToken, `/matches/by-edition/${edition.id}`);
  const found = (listed.matches ?? listed).find((m) => m.round === round);
  if (!found) throw new Error(`no ${round} in ${EDITION}`);
  const match = await apiGet(accessToken, `/matches/${found.id}`);
  const names = [match.home_team_name, match.away_team_name];
  if (!names.includes('Volley Aurora Milano')) throw new Error(`${round} is not Aurora's: ${names.join(' vs ')}`);
  if ((match.scouts ?? []).length || (match.videos ?? []).length || match.video_url) {
    throw new Error(`${round} already has a scout file or a video`);
  }
  return match;
}

/**
 * In the page: from now on, notes in window.__uploadProgress every value the
 * background tasks' upload progress bar takes (on loopback a part lands
 * quickly, so its state can be brief). Installed with toString() or evaluate.
 */
export function recordUploadProgress() {
  window.__uploadProgress = [];
  const note = () => {
    for (const bar of document.querySelectorAll('[aria-label="Background tasks"] [role="progressbar"]')) {
      const value = Number(bar.getAttribute('aria-valuenow'));
      if (window.__uploadProgress.at(-1) !== value) window.__uploadProgress.push(value);
    }
  };
  new MutationObserver(note).observe(document.body, { subtree: true, childList: true, attributes: true });
}

/** Checks the recorded progress stepped through the parts before the end, and never went back. */
export function assertProgressMoved(seen) {
  assert.ok(seen.some((value) => value > 0 && value < 100), `the card's progress moved before the end (saw ${JSON.stringify(seen)})`);
  const steps = seen.filter((value) => value > 0);
  assert.deepEqual(steps, [...steps].sort((a, b) => a - b), 'the progress only grows');
}
