import type { Edition, League } from '../../teams/competitions/types';
import { defaultEdition } from './editionOrder';

export interface HomeSelection {
  leagueId: string | null;
  editionId: string | null;
}

export interface SelectionInputs {
  leagues: readonly League[];
  /**
   * The plain edition list, for editions no league lists (standalone ones):
   * undefined while it is not there yet.
   */
  editions: readonly Edition[] | undefined;
  /** The edition named by the address, if any. */
  routeEditionId: string | null;
  current: HomeSelection;
  /** The desktop layout picks something to show; the narrow one waits for the user. */
  wide: boolean;
  isVisible(league: League): boolean;
}

export function findLeagueEdition(leagues: readonly League[], editionId: string): { league: League; edition: Edition } | undefined {
  for (const league of leagues) {
    const edition = league.editions?.find((candidate) => candidate.id === editionId);
    if (edition) return { league, edition };
  }
  return undefined;
}

const hasEditions = (league: League) => (league.editions?.length ?? 0) > 0;

function leagueWithDefault(league: League): HomeSelection {
  return { leagueId: league.id, editionId: defaultEdition(league.editions ?? [])?.id ?? null };
}

function startOf(edition: Edition): number {
  const time = Date.parse(edition.start_date || edition.created_at || '');
  return Number.isNaN(time) ? Number.NEGATIVE_INFINITY : time;
}

/** Whether the rules below need the plain edition list to decide. */
export function needsEditionList({ leagues, routeEditionId, current, wide }: Omit<SelectionInputs, 'editions' | 'isVisible'>): boolean {
  if (routeEditionId) return !findLeagueEdition(leagues, routeEditionId);
  const nothingSelected = current.leagueId === null && current.editionId === null;
  return wide && nothingSelected && !leagues.some(hasEditions);
}

/**
 * The selection the home route should hold, or null to keep the current one
 * (or to wait for the edition list). The address wins; then a chosen league
 * gets its default edition; on the desktop an empty selection is filled.
 */
export function nextHomeSelection(inputs: SelectionInputs): HomeSelection | null {
  const { leagues, editions, routeEditionId, current, wide, isVisible } = inputs;

  if (routeEditionId) {
    const found = findLeagueEdition(leagues, routeEditionId);
    if (found) return { leagueId: found.league.id, editionId: routeEditionId };
    if (editions === undefined) return null;
    // An edition nobody lists still gets its own page; its match call answers for it.
    const standalone = editions.find((edition) => edition.id === routeEditionId);
    return { leagueId: standalone?.league_id ?? null, editionId: routeEditionId };
  }

  if (current.leagueId !== null) {
    const league = leagues.find((candidate) => candidate.id === current.leagueId);
    if (!league) return null;
    if (!hasEditions(league)) return { leagueId: league.id, editionId: null };
    if (current.editionId === null) return leagueWithDefault(league);
    return null;
  }

  if (!wide || current.editionId !== null) return null;
  const first = leagues.find((league) => hasEditions(league) && isVisible(league)) ?? leagues.find(hasEditions);
  if (first) return leagueWithDefault(first);
  if (editions === undefined) return null;
  const latest = [...editions].sort((a, b) => startOf(b) - startOf(a))[0];
  return latest ? { leagueId: latest.league_id ?? null, editionId: latest.id } : null;
}

/**
 * The selected edition's record: from its league, else from any league, else
 * from the plain edition list (a standalone edition); null when none is known.
 */
export function selectedEdition(
  leagues: readonly League[] | undefined,
  league: League | null,
  editionId: string | null,
  editions: readonly Edition[] | undefined,
): Edition | null {
  if (!editionId) return null;
  return (
    league?.editions?.find((candidate) => candidate.id === editionId) ??
    findLeagueEdition(leagues ?? [], editionId)?.edition ??
    editions?.find((candidate) => candidate.id === editionId) ??
    null
  );
}

export function sameSelection(a: HomeSelection, b: HomeSelection): boolean {
  return a.leagueId === b.leagueId && a.editionId === b.editionId;
}
