// The stand-in's full-season edition of the demo league (thirty matches, each
// with its scout file) and GET calls to the stand-in as the web client makes
// them, for the analytics suites and the analytics bench.

import { existsSync } from 'node:fs';
import { join } from 'node:path';

import { API_BASE } from './devserver.mjs';

export const SEASON_LEAGUE = 'Lega Nazionale Pallavolo Femminile';
export const SEASON_YEAR = '2023-2024';

/** The stand-in's answer to a GET, list values sent as repeated keys as the web client sends them. */
export async function askStandIn(accessToken, path, params = {}) {
  const query = new URLSearchParams();
  for (const [key, value] of Object.entries(params)) {
    for (const item of [value].flat()) query.append(key, String(item));
  }
  const address = `${API_BASE}${path}${query.size ? `?${query}` : ''}`;
  const response = await fetch(address, { headers: { authorization: `Bearer ${accessToken}` } });
  if (!response.ok) throw new Error(`${path} -> HTTP ${response.status}: ${await response.text()}`);
  return (await response.json()).data;
}

/** The full-season edition, as the leagues list names it. */
export async function seasonEdition(accessToken) {
  const leagues = await askStandIn(accessToken, '/leagues');
  const edition = leagues.find((league) => league.name === SEASON_LEAGUE)?.editions.find((entry) => entry.edition_year === SEASON_YEAR);
  if (!edition) throw new Error(`the stand-in has no ${SEASON_YEAR} edition of ${SEASON_LEAGUE}`);
  return edition;
}

/**
 * Waits, without asking the stand-in anything, until it has attached every
 * scout file of the season: it writes this file into its data folder then.
 * A first question about the edition afterwards reads them all at once.
 */
export async function seasonScouted(dataDir, { timeoutMs = 120_000 } = {}) {
  const marker = join(dataDir, 'past-season-scouted');
  const deadline = Date.now() + timeoutMs;
  while (!existsSync(marker)) {
    if (Date.now() > deadline) throw new Error(`the stand-in did not finish scouting the season (no ${marker})`);
    await new Promise((done) => setTimeout(done, 200));
  }
}

/**
 * The full-season edition once every one of its matches has its scout file:
 * the stand-in attaches them after it starts listening, one match at a time.
 * Answers the edition, its data quality and its teams with data, by name.
 */
export async function fullSeason(accessToken, { timeoutMs = 120_000 } = {}) {
  const edition = await seasonEdition(accessToken);
  const deadline = Date.now() + timeoutMs;
  let quality;
  for (;;) {
    quality = await askStandIn(accessToken, `/analytics/league-editions/${edition.id}/data-quality`);
    if (quality.matches_total > 0 && quality.matches_attributed === quality.matches_total) break;
    if (Date.now() > deadline) throw new Error(`the season is still being scouted: ${JSON.stringify(quality)}`);
    await new Promise((done) => setTimeout(done, 500));
  }
  const withData = new Set(await askStandIn(accessToken, `/analytics/league-editions/${edition.id}/teams-with-data`));
  const teams = (await askStandIn(accessToken, '/teams', { edition_id: edition.id }))
    .filter((team) => withData.has(team.id))
    .sort((a, b) => a.name.localeCompare(b.name));
  return { edition, quality, teams };
}
