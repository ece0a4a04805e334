import { buildEditionCatalogue } from '../../teams/competitions/editionCatalogue';
import type { EditionCatalogueEntry, League } from '../../teams/competitions/types';
import { defaultEdition, sortEditions } from '../home/editionOrder';

/** One league of the tree with its editions. */
export interface ExplorerLeagueGroup {
  leagueId: string;
  leagueName: string;
  logoUrl: string;
  /** The league's default edition: what its row opens. */
  latest: EditionCatalogueEntry;
  /** Its other editions, newest first, without the hidden ones. */
  archive: EditionCatalogueEntry[];
  allEditions: EditionCatalogueEntry[];
  country: string;
  countryCode: string | null;
  gender: string;
  level: string;
  leagueType: string;
}

export const FALLBACK_LEAGUE_NAME = 'League';

/**
 * Editions carry their league's data once flattened; the league's id comes
 * from the league that lists each edition (the last one, as the flattening
 * keeps the last listing too).
 */
function editionsByLeague(leagues: readonly League[]): Map<string, EditionCatalogueEntry[]> {
  const leagueOf = new Map<string, string>();
  for (const league of leagues) for (const edition of league.editions ?? []) leagueOf.set(edition.id, league.id);
  const byLeague = new Map<string, EditionCatalogueEntry[]>();
  for (const entry of buildEditionCatalogue(leagues)) {
    const leagueId = leagueOf.get(entry.id) ?? entry.league_id;
    if (!leagueId) continue;
    byLeague.set(leagueId, [...(byLeague.get(leagueId) ?? []), entry]);
  }
  return byLeague;
}

/** The tree's leagues, hidden ones left out, sorted by name. */
export function buildLeagueGroups(
  leagues: readonly League[],
  excludedLeagueIds: readonly string[],
  excludedEditionIds: readonly string[],
): ExplorerLeagueGroup[] {
  const excludedLeagues = new Set(excludedLeagueIds);
  const excludedEditions = new Set(excludedEditionIds);
  const groups: ExplorerLeagueGroup[] = [];
  for (const [leagueId, editions] of editionsByLeague(leagues)) {
    if (excludedLeagues.has(leagueId)) continue;
    const latest = defaultEdition(editions);
    if (!latest) continue;
    const allEditions = sortEditions(editions);
    groups.push({
      leagueId,
      leagueName: latest.league_name || FALLBACK_LEAGUE_NAME,
      logoUrl: latest.league_logo_url,
      latest,
      archive: allEditions.filter((edition) => edition !== latest && !excludedEditions.has(edition.id)),
      allEditions,
      country: latest.country,
      countryCode: latest.country_code,
      gender: latest.gender,
      level: latest.level,
      leagueType: latest.edition_type,
    });
  }
  return groups.sort((a, b) => a.leagueName.localeCompare(b.leagueName));
}
