import { teamMatchStatusText, teamMatchStatusTone } from '../catalogue/teamMatchStatus';
import type { MatchVideo, ScoutFile } from '../catalogue/types';

/** Oldest first; files uploaded at the same moment by their ids. */
export function sortScoutFiles<T extends Pick<ScoutFile, 'id' | 'created_at'>>(files: readonly T[]): T[] {
  return [...files].sort((a, b) => {
    const byTime = (a.created_at ?? '').localeCompare(b.created_at ?? '');
    return byTime !== 0 ? byTime : a.id.localeCompare(b.id);
  });
}

/**
 * One label per file, in the given order: the uploading team, else the
 * scout, else "Scout {n}". Files that would read alike get " (1)", " (2)", …
 */
export function scoutFileLabels(files: readonly Pick<ScoutFile, 'team_name' | 'scouted_by'>[]): string[] {
  const plain = files.map((file, index) => file.team_name?.trim() || file.scouted_by?.trim() || `Scout ${index + 1}`);
  const totals = new Map<string, number>();
  for (const label of plain) totals.set(label, (totals.get(label) ?? 0) + 1);
  const seen = new Map<string, number>();
  return plain.map((label) => {
    if ((totals.get(label) ?? 0) < 2) return label;
    const position = (seen.get(label) ?? 0) + 1;
    seen.set(label, position);
    return `${label} (${position})`;
  });
}

export type ScoutFileMark = { kind: 'warning' | 'info' | 'primary'; title: string };

export const MISMATCH_FALLBACK_TITLE = 'Scout does not match this fixture';
export const UNRECOGNISED_TITLE = 'Team names not recognised';
export const PRIMARY_TITLE = 'Primary scout';

/** The icons after a scout file's label, in display order. */
export function scoutFileMarks(file: Pick<ScoutFile, 'team_match_status' | 'is_primary'>): ScoutFileMark[] {
  const marks: ScoutFileMark[] = [];
  const tone = teamMatchStatusTone(file.team_match_status);
  if (tone === 'warn') marks.push({ kind: 'warning', title: teamMatchStatusText(file.team_match_status) ?? MISMATCH_FALLBACK_TITLE });
  if (tone === 'info') marks.push({ kind: 'info', title: UNRECOGNISED_TITLE });
  if (file.is_primary) marks.push({ kind: 'primary', title: PRIMARY_TITLE });
  return marks;
}

export const UNTITLED_VIDEO = 'Untitled';

export function videoLabel(video: Pick<MatchVideo, 'label'>): string {
  return video.label?.trim() || UNTITLED_VIDEO;
}
