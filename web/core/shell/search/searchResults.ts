import type { SearchHit, SearchResults } from './searchApi';
import { editionAnalyticsPath, editionHomePath, matchPath, playerProfilePath } from '../../routing/paths';

export const SEARCH_GROUPS = [
  { key: 'matches', label: 'Matches' },
  { key: 'players', label: 'Players' },
  { key: 'teams', label: 'Teams' },
  { key: 'editions', label: 'Editions' },
] as const;

export interface SearchGroup {
  label: string;
  hits: SearchHit[];
}

/** Groups in their fixed order, empty ones left out. */
export function groupSearchResults(results: SearchResults | undefined): SearchGroup[] {
  if (!results) return [];
  return SEARCH_GROUPS.map(({ key, label }) => ({ label, hits: results[key] })).filter((group) => group.hits.length > 0);
}

function present(value: unknown): value is string | number {
  return (typeof value === 'string' && value.trim() !== '') || (typeof value === 'number' && Number.isFinite(value));
}

function playerNumber(value: unknown): number | null {
  if (!present(value)) return null;
  const number = typeof value === 'number' ? Math.trunc(value) : Number.parseInt(value, 10);
  return Number.isFinite(number) ? number : null;
}

/** Where selecting a hit leads, or null when it leads nowhere. */
export function searchHitPath(hit: SearchHit): string | null {
  switch (hit.kind) {
    case 'match': {
      const id = present(hit.match_id) ? hit.match_id : hit.id;
      return present(id) ? matchPath(id) : null;
    }
    case 'edition': {
      const id = present(hit.edition_id) ? hit.edition_id : hit.id;
      return present(id) ? editionHomePath(id) : null;
    }
    case 'player': {
      if (!present(hit.edition_id)) return null;
      const number = playerNumber(hit.player_number);
      if (present(hit.team_id) && number !== null) {
        return playerProfilePath(hit.edition_id, hit.team_id, number);
      }
      return editionAnalyticsPath(hit.edition_id);
    }
    case 'team':
      return present(hit.edition_id) ? editionAnalyticsPath(hit.edition_id) : null;
    default:
      return null;
  }
}

/** The next highlighted row, wrapping past either end. */
export function moveHighlight(index: number, delta: number, count: number): number {
  if (count === 0) return 0;
  return (((index + delta) % count) + count) % count;
}

export function kindLabel(kind: string): string {
  return kind.charAt(0).toUpperCase() + kind.slice(1);
}
