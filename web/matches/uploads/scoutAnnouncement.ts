import { teamMatchStatusText, teamMatchStatusTone } from '../catalogue/teamMatchStatus';
import type { ScoutValidation } from './api/scoutUploadApi';

export interface Announcement {
  tone: 'success' | 'warn';
  text: string;
}

// Without a verdict the back end could not match the file's teams at all.
function statusOf(validation: ScoutValidation | null | undefined): string {
  return validation?.status || 'unknown';
}

/** Whether the file's teams fit the fixture well enough to say nothing about them. */
export function scoutFileFits(validation: ScoutValidation | null | undefined): boolean {
  return teamMatchStatusTone(statusOf(validation)) === null;
}

/**
 * What the user is told after a scout upload: plain success when the file's
 * teams fit the fixture (swapped sides included: the scout records their own
 * team as home), else a warning saying what to check.
 */
export function scoutAnnouncement(validation: ScoutValidation | null | undefined, matchLabel?: string): Announcement {
  if (scoutFileFits(validation)) {
    return { tone: 'success', text: matchLabel ? `Scout attached to ${matchLabel}` : 'Scout file uploaded' };
  }
  const parts = [matchLabel ? `Uploaded to ${matchLabel}, but check it:` : 'Uploaded, but check this file:'];
  const explanation = teamMatchStatusText(statusOf(validation));
  if (explanation) parts.push(explanation);
  const home = validation?.scout_home?.trim();
  const away = validation?.scout_away?.trim();
  if (home || away) parts.push(`The file says ${home || '—'} vs ${away || '—'}.`);
  return { tone: 'warn', text: parts.join(' ') };
}

/**
 * A caller asking for inline validation shows its own check for a file
 * without a verdict or one that does not match; everything else is announced.
 */
export function shouldAnnounce(validation: ScoutValidation | null | undefined, inlineValidation: boolean): boolean {
  return !inlineValidation || (validation?.matched ?? false);
}
