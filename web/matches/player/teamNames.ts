import type { Match } from '../catalogue/types';
import type { ScoutPreview, ScoutSummary } from '../scout/types';

export interface TeamNames {
  home: string;
  away: string;
}

type Side = 'home' | 'away';

const FALLBACK: Record<Side, string> = { home: 'Home', away: 'Away' };

/** One side's name: the scout file spells the teams as its scout knows them; the fixture's names come last. */
export function teamNameOf(
  side: Side,
  match: Match,
  summary: ScoutSummary | null | undefined,
  preview: ScoutPreview | null | undefined,
): string {
  const candidates = [summary?.[`${side}_team`], preview?.[`${side}_team`], summary?.[`${side}_team_name`], match[`${side}_team_name`]];
  return candidates.map((name) => name?.trim()).find((name) => Boolean(name)) ?? FALLBACK[side];
}

function hasScoutFiles(match: Match): boolean {
  return (match.scouts?.length ?? match.scout_count ?? 0) > 0;
}

/**
 * The two team names the header prints, or null while a match with scout
 * files still waits for its summary and preview (the header then shows
 * skeletons rather than names that are about to change).
 */
export function headerTeamNames(
  match: Match,
  summary: ScoutSummary | null | undefined,
  preview: ScoutPreview | null | undefined,
): TeamNames | null {
  if (hasScoutFiles(match) && !summary && !preview) return null;
  return { home: teamNameOf('home', match, summary, preview), away: teamNameOf('away', match, summary, preview) };
}
