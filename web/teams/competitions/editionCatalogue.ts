import { CLUB_LEVEL, type EditionCatalogueEntry, type League } from './types';

/** Descending by the year label as plain text: "2025-2026" before "2024-2025". */
function compareYearTextDescending(a: string, b: string): number {
  if (a === b) return 0;
  return a < b ? 1 : -1;
}

/**
 * Every edition of every league, each carrying its league's data, newest year
 * first. An edition listed under two leagues appears once, as the last league
 * lists it.
 */
export function buildEditionCatalogue(leagues: readonly League[]): EditionCatalogueEntry[] {
  const byId = new Map<string, EditionCatalogueEntry>();
  for (const league of leagues) {
    for (const edition of league.editions ?? []) {
      byId.set(edition.id, {
        ...edition,
        league_logo_url: league.logo_url ?? '',
        country: league.country,
        country_code: league.country_code ?? null,
        gender: league.gender ?? '',
        edition_type: league.league_type ?? '',
        level: league.level || CLUB_LEVEL,
        league_name: edition.league_name || league.name,
      });
    }
  }
  return [...byId.values()].sort((a, b) => compareYearTextDescending(a.edition_year ?? '', b.edition_year ?? ''));
}
