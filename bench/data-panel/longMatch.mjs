// The stand-in's long demo match, found through the service the way a client
// sees it: the scouted match with the most touches over five sets. The bench
// wants at least MIN_ACTIONS of them; a smaller match is measured anyway and
// the table says how many it had.

import { API_BASE } from '../../e2e/support/devserver.mjs';

export const MIN_ACTIONS = 2_000;
const MIN_SETS = 5;
/** The set tab measure wants a set of about this many points. */
const POINTS_WANTED = 60;

async function get(accessToken, path) {
  const response = await fetch(`${API_BASE}${path}`, { headers: { authorization: `Bearer ${accessToken}` } });
  if (!response.ok) return null;
  return (await response.json()).data;
}

async function scoutedSets(accessToken, matchId) {
  const sets = await get(accessToken, `/matches/${matchId}/scout/sets`);
  if (!Array.isArray(sets)) return [];
  const ordered = [...sets].sort((a, b) => a.set_number - b.set_number);
  return Promise.all(
    ordered.map(async (set, index) => ({
      id: set.id,
      // Tabs are numbered by their place in the list.
      tab: `Set ${index + 1}`,
      actions: await get(accessToken, `/matches/scout/sets/${set.id}/actions`),
      points: (await get(accessToken, `/matches/scout/sets/${set.id}/points`)).length,
    })),
  );
}

/**
 * The match, its sets (tab name, raw actions, point count) in playing order,
 * the set whose point count is nearest 60, and every touch in order.
 */
export async function findLongMatch(accessToken) {
  let best = null;
  for (const edition of (await get(accessToken, '/editions')) ?? []) {
    const listed = await get(accessToken, `/matches/by-edition/${edition.id}`);
    for (const match of listed?.matches ?? listed ?? []) {
      const sets = await scoutedSets(accessToken, match.id);
      if (sets.length < MIN_SETS) continue;
      const actions = sets.reduce((sum, set) => sum + set.actions.length, 0);
      if (!best || actions > best.actions.length) best = { match, sets, actions: sets.flatMap((set) => set.actions) };
    }
  }
  if (!best) throw new Error(`the stand-in has no scouted match of ${MIN_SETS} sets`);
  const target = best.sets.reduce((nearest, set) =>
    Math.abs(set.points - POINTS_WANTED) < Math.abs(nearest.points - POINTS_WANTED) ? set : nearest,
  );
  return { ...best, target };
}
