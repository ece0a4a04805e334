// The nine analytics views, in the order the view switch offers them.

export const ANALYTICS_VIEWS = [
  { id: 'leaderboard', label: 'Leaderboard' },
  { id: 'rating', label: 'Rating' },
  { id: 'teams', label: 'Teams' },
  { id: 'rotations', label: 'Rotations' },
  { id: 'tactical', label: 'Tactical' },
  { id: 'situations', label: 'Situations' },
  { id: 'heatmap', label: 'Heatmap' },
  { id: 'opponent', label: 'Opponent' },
  { id: 'guide', label: 'Guide' },
] as const;

export type AnalyticsView = (typeof ANALYTICS_VIEWS)[number]['id'];

export const DEFAULT_ANALYTICS_VIEW: AnalyticsView = 'leaderboard';

/** What a click on a player hands on: enough to open the player's profile. */
export type PlayerClick = (jerseyNumber: number, teamId: string, playerName: string) => void;

/** "12 of 30 matches have verified scout data", or nothing for an edition without matches. */
export function coverageText(quality: { matches_attributed: number; matches_total: number } | undefined): string | null {
  if (!quality || quality.matches_total <= 0) return null;
  return `${quality.matches_attributed} of ${quality.matches_total} matches have verified scout data`;
}

/** "{league} · {year}", either part alone when the other is missing. */
export function editionLine(leagueName: string | null | undefined, editionYear: string | null | undefined): string {
  return [leagueName?.trim(), editionYear?.trim()].filter(Boolean).join(' · ');
}
