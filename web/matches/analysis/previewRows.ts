import { videoCount } from '../catalogue/health';
import type { Match } from '../catalogue/types';
import { sideFigures } from './overviewRows';

export interface PreviewChip {
  label: string;
  ready: boolean;
}

/** Whether the match can be watched and analysed yet. */
export function previewChips(match: Pick<Match, 'video_url' | 'video_count' | 'videos' | 'json_status'>): PreviewChip[] {
  const video = videoCount(match) > 0 || Boolean(match.video_url);
  const scout = match.json_status === 'available';
  return [
    { label: video ? 'Video ready' : 'No video', ready: video },
    { label: scout ? 'Scout ready' : 'Scout pending', ready: scout },
  ];
}

export interface PreviewTeam {
  side: 'home' | 'away';
  name: string;
  /** Points in each set, in play order. */
  points: number[];
  /** "–" when unknown. */
  setsWon: string;
}

/** Each fixture team with its points per set and sets won, read from the match's own summary. */
export function previewTeams(match: Pick<Match, 'home_team_name' | 'away_team_name' | 'scout_summary'>): PreviewTeam[] {
  return (['home', 'away'] as const).map((side) => ({
    side,
    name: match[`${side}_team_name`],
    ...sideFigures(match.scout_summary, side),
  }));
}
