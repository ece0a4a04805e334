import { scoutFileLabel } from './labels';
import type { ScoutFile, TeamMatchStatus } from './types';

export type StatusTone = 'warn' | 'info';

const TONES: Partial<Record<TeamMatchStatus, StatusTone>> = {
  mismatch: 'warn',
  partial: 'warn',
  unknown: 'info',
};

const EXPLANATIONS: Record<TeamMatchStatus, string> = {
  mismatch: "This file's teams are not the two teams scheduled for this match.",
  partial: "Only one of this file's teams matches this match.",
  unknown: "This file's team names could not be matched to any team — usually a missing team alias.",
  swapped:
    'Home and away are reversed in this file, which is normal — the scout records their own team as home.',
  ok: "This file's teams match this match.",
};

/** Null for a file whose teams need no mention (matching, swapped, or not yet checked). */
export function teamMatchStatusTone(status: string | null | undefined): StatusTone | null {
  return status && Object.hasOwn(TONES, status) ? TONES[status as TeamMatchStatus]! : null;
}

export function teamMatchStatusText(status: string | null | undefined): string | null {
  return status && Object.hasOwn(EXPLANATIONS, status) ? EXPLANATIONS[status as TeamMatchStatus] : null;
}

export const SET_PRIMARY_CONFIRM_TITLE = 'Set as primary despite the mismatch?';

/** A file whose teams do not match the fixture becomes primary only after the user confirms. */
export function needsPrimaryConfirmation(file: Pick<ScoutFile, 'team_match_status'>): boolean {
  return teamMatchStatusTone(file.team_match_status) === 'warn';
}

/**
 * The paragraphs of the confirmation. `subject` is the match title, or "this
 * match" where the match is already on screen.
 */
export function primaryConfirmationLines(
  file: Pick<ScoutFile, 'team_match_status' | 'scout_home_name' | 'scout_away_name'>,
  subject: string,
): string[] {
  const lines: string[] = [];
  const status = teamMatchStatusText(file.team_match_status);
  if (status) lines.push(status);
  const label = scoutFileLabel(file);
  if (label) lines.push(`The file declares: ${label}.`);
  lines.push(
    `The primary scout is the only file Edition analytics reads, so this would make it the source for ${subject}.`,
  );
  return lines;
}
