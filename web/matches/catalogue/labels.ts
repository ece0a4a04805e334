import type { ScorePair } from '../scout/types';
import type { Match, ScoutFile } from './types';

const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
const MINUTE_MS = 60_000;
const HOUR_MS = 60 * MINUTE_MS;
const DAY_MS = 24 * HOUR_MS;

export const INVALID_DATE = 'Invalid date';

type TitleParts = Pick<Match, 'is_private' | 'opponent_name' | 'home_team_name' | 'away_team_name'>;

function joinedTitle(match: TitleParts, joiner: string): string {
  if (match.is_private) return match.opponent_name ? `Private Match${joiner}${match.opponent_name}` : 'Private Match';
  return `${match.home_team_name}${joiner}${match.away_team_name}`;
}

export function matchTitle(match: TitleParts): string {
  return joinedTitle(match, ' vs ');
}

/** The form for tab labels and upload task titles. */
export function matchTitleDashed(match: TitleParts): string {
  return joinedTitle(match, ' – ');
}

/** The teams a scout file names, or null when it names neither. */
export function scoutFileLabel(file: Pick<ScoutFile, 'scout_home_name' | 'scout_away_name'>): string | null {
  const home = file.scout_home_name?.trim() ?? '';
  const away = file.scout_away_name?.trim() ?? '';
  if (!home && !away) return null;
  return `${home || '—'} vs ${away || '—'}`;
}

// "2024-03-05 18:30:00" comes from the back end's own clock, which runs on
// UTC; the browser would otherwise read it as local time.
const ZONELESS_DATE_TIME = /^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}(\.\d+)?$/;

export type DateInput = string | number | Date | null | undefined;

/** A Date, or null for anything that does not parse. */
export function parseDate(value: DateInput): Date | null {
  if (value === null || value === undefined || value === '') return null;
  let date: Date;
  if (value instanceof Date) date = new Date(value.getTime());
  else if (typeof value === 'string' && ZONELESS_DATE_TIME.test(value.trim())) {
    date = new Date(`${value.trim().replace(' ', 'T')}Z`);
  } else date = new Date(value);
  return Number.isNaN(date.getTime()) ? null : date;
}

const pad = (n: number, width = 2) => String(n).padStart(width, '0');

/**
 * Prints a date in UTC. The tokens are replaced one after another in a fixed
 * order, so "MMM" must go before "MM" and a month name never holds a later token.
 */
export function formatDate(value: DateInput, pattern: string): string {
  const date = parseDate(value);
  if (!date) return INVALID_DATE;
  return pattern
    .replaceAll('MMM', MONTHS[date.getUTCMonth()]!)
    .replaceAll('MM', pad(date.getUTCMonth() + 1))
    .replaceAll('DD', pad(date.getUTCDate()))
    .replaceAll('YYYY', pad(date.getUTCFullYear(), 4))
    .replaceAll('HH', pad(date.getUTCHours()))
    .replaceAll('mm', pad(date.getUTCMinutes()))
    .replaceAll('ss', pad(date.getUTCSeconds()));
}

/** When the fixture is scheduled; a match without a date shows when it was created. */
export function matchDate(match: Pick<Match, 'date' | 'created_at'>): string | null | undefined {
  return match.date || match.created_at;
}

/** "DD MMM YYYY | HH:mm"; a fixture at exactly midnight UTC has no start time yet. */
export function formatDateLine(match: Pick<Match, 'date' | 'created_at'>, separator: '|' | '·'): string {
  const value = matchDate(match);
  if (!parseDate(value)) return INVALID_DATE;
  const time = formatDate(value, 'HH:mm');
  return `${formatDate(value, 'DD MMM YYYY')} ${separator} ${time === '00:00' ? 'TBD' : time}`;
}

/** For activity lists: recent moments relative to `now`, older ones as a date. */
export function formatRelativeTime(value: DateInput, now: number = Date.now()): string {
  const date = parseDate(value);
  if (!date) return INVALID_DATE;
  const elapsed = now - date.getTime();
  if (elapsed < MINUTE_MS) return 'just now';
  if (elapsed < HOUR_MS) return `${Math.floor(elapsed / MINUTE_MS)}m ago`;
  if (elapsed < DAY_MS) return `${Math.floor(elapsed / HOUR_MS)}h ago`;
  if (elapsed < 7 * DAY_MS) return `${Math.floor(elapsed / DAY_MS)}d ago`;
  return formatDate(date, 'DD MMM YYYY');
}

/** Scouting software writes a zero date when the scout left it blank. */
export function isValidScoutFileDate(value: DateInput): boolean {
  const date = parseDate(value);
  return date !== null && date.getUTCFullYear() >= 1970;
}

const DISAGREEMENT_MS = 3 * DAY_MS;

/** True only when both dates parse and lie more than three days apart. */
export function datesDisagree(fileDate: DateInput, fixtureDate: DateInput): boolean {
  const file = parseDate(fileDate);
  const fixture = parseDate(fixtureDate);
  if (!file || !fixture) return false;
  return Math.abs(file.getTime() - fixture.getTime()) > DISAGREEMENT_MS;
}

/** "8-5 → 16-14 → 25-23"; a single pair says nothing the final score does not. */
export function formatSetPartials(partials: readonly ScorePair[] | null | undefined): string | null {
  if (!partials || partials.length < 2) return null;
  return partials.map(([home, away]) => `${home}-${away}`).join(' → ');
}

export function formatSetDuration(minutes: number | null | undefined): string | null {
  return typeof minutes === 'number' && minutes > 0 ? `${minutes} min` : null;
}
