// The leaderboard's filters, the request they make and how its table is laid
// out: which metrics a skill ranks by, how many actions and matches a player
// needs, and which columns show.

import { SKILL_KEYS, isAttackKind, type SkillKey } from '../metrics/formulas';
import type { SetNumber } from './analyticsFilters';
import type { CourtRole } from './panels/courtRoles';

export const LEADERBOARD_SKILLS = SKILL_KEYS;

export type LeaderboardMetric = 'efficiency' | 'ace_pct' | 'error_pct' | 'positive_pct' | 'kill_pct' | 'usage_rate';

export const METRIC_LABELS: Readonly<Record<LeaderboardMetric, string>> = {
  efficiency: 'Efficiency',
  ace_pct: 'Ace %',
  error_pct: 'Error %',
  positive_pct: 'Positive %',
  kill_pct: 'Kill %',
  usage_rate: 'Usage Rate',
};

const METRICS_BY_SKILL: Readonly<Record<SkillKey, readonly LeaderboardMetric[]>> = {
  serve: ['efficiency', 'ace_pct', 'error_pct', 'positive_pct'],
  reception: ['efficiency', 'positive_pct', 'error_pct'],
  attack: ['efficiency', 'kill_pct', 'error_pct'],
  attack_ra: ['efficiency', 'kill_pct', 'error_pct', 'usage_rate'],
  attack_ta: ['efficiency', 'kill_pct', 'error_pct', 'usage_rate'],
  block: ['efficiency', 'positive_pct', 'error_pct'],
  set: ['efficiency', 'positive_pct', 'error_pct'],
};

export function metricsFor(skill: SkillKey): readonly LeaderboardMetric[] {
  return METRICS_BY_SKILL[skill];
}

/** A metric as the menu names it; ranking by efficiency really ranks by the adjusted value. */
export function metricMenuLabel(metric: LeaderboardMetric): string {
  return metric === 'efficiency' ? 'Adj' : METRIC_LABELS[metric];
}

export function rankByLabel(metric: LeaderboardMetric): string {
  return `Rank by ${metricMenuLabel(metric)}`;
}

/** A new skill keeps the metric when it has it, else takes its first. */
export function metricForSkill(skill: SkillKey, current: LeaderboardMetric): LeaderboardMetric {
  const metrics = metricsFor(skill);
  return metrics.includes(current) ? current : metrics[0]!;
}

const MIN_TOTAL: Readonly<Partial<Record<string, number>>> = {
  serve: 10,
  reception: 10,
  attack: 15,
  attack_ra: 5,
  attack_ta: 5,
  block: 5,
  set: 20,
};

/** Fewest actions of the skill a listed player needs. */
export function minTotalFor(skill: string): number {
  return MIN_TOTAL[skill] ?? 10;
}

/** "Qualified" lists players of at least three matches; "All" lists everyone. */
export const QUALIFIED_MIN_MATCHES = 3;

export type Venue = 'all' | 'home' | 'away';

export const VENUE_OPTIONS: readonly { value: Venue; label: string }[] = [
  { value: 'all', label: 'All Venues' },
  { value: 'home', label: 'Home' },
  { value: 'away', label: 'Away' },
];

export type LeaderboardRole = Exclude<CourtRole, 'field'>;

export const ROLE_FILTERS: readonly LeaderboardRole[] = ['setter', 'libero', 'OH', 'MB', 'OPP'];

export const LEADERBOARD_PAGE_SIZE = 50;

export interface LeaderboardFilters {
  skill: SkillKey;
  metric: LeaderboardMetric;
  qualifiedOnly: boolean;
  setNumber: SetNumber;
  venue: Venue;
  teamId: string | null;
  roles: readonly LeaderboardRole[];
  page: number;
}

export const DEFAULT_LEADERBOARD_FILTERS: LeaderboardFilters = {
  skill: 'serve',
  metric: 'efficiency',
  qualifiedOnly: true,
  setNumber: 0,
  venue: 'all',
  teamId: null,
  roles: [],
  page: 1,
};

/**
 * The filters after a change: a new skill keeps or replaces the metric, and
 * every change but a page turn goes back to the first page.
 */
export function changeFilters(current: LeaderboardFilters, change: Partial<LeaderboardFilters>): LeaderboardFilters {
  const next = { ...current, ...change };
  if (change.skill !== undefined) next.metric = metricForSkill(change.skill, change.metric ?? current.metric);
  if (change.page === undefined) next.page = 1;
  return next;
}

/** A role pill toggles its role in the filter. */
export function toggleRole(roles: readonly LeaderboardRole[], role: LeaderboardRole): LeaderboardRole[] {
  return roles.includes(role) ? roles.filter((kept) => kept !== role) : [...roles, role];
}

/** The request's query, also its cache key: only filters in force, roles sorted so their order does not matter. */
export function leaderboardParams(filters: LeaderboardFilters): Record<string, string | number | string[]> {
  return {
    skill: filters.skill,
    metric: filters.metric,
    ...(filters.setNumber ? { set_number: filters.setNumber } : {}),
    ...(filters.venue !== 'all' ? { home_away: filters.venue } : {}),
    min_total: minTotalFor(filters.skill),
    min_matches: filters.qualifiedOnly ? QUALIFIED_MIN_MATCHES : 0,
    limit: LEADERBOARD_PAGE_SIZE,
    page: filters.page,
    ...(filters.teamId ? { team_id: filters.teamId } : {}),
    ...(filters.roles.length > 0 ? { roles: [...filters.roles].sort() } : {}),
  };
}

/** Matches a player needs to count as qualified: a quarter of the team's, at least one. */
export function qualifyingMatches(teamMatches: number): number {
  return Math.max(1, Math.ceil(0.25 * teamMatches));
}

export function isQualified(entry: { matches: number; team_matches: number }): boolean {
  return entry.matches >= qualifyingMatches(entry.team_matches);
}

/** A value column: its header, the glossary entry behind it, the entry member it reads and how it is coloured. */
export interface ValueColumn {
  header: string;
  glossary?: string;
  /** The column name the table-cell colour rule knows. */
  colourColumn: string;
}

/** The ranked metric's column. */
export function metricColumn(metric: LeaderboardMetric): ValueColumn {
  if (metric === 'efficiency') return { header: 'Eff', glossary: 'Eff', colourColumn: 'efficiency' };
  return { header: METRIC_LABELS[metric], colourColumn: metric };
}

/** Kill rate for the attack kinds, positive rate for the rest. */
export function positiveColumn(skill: string): ValueColumn & { member: 'kill_pct' | 'positive_pct' } {
  return isAttackKind(skill)
    ? { header: 'Kill%', colourColumn: 'kill_pct', member: 'kill_pct' }
    : { header: 'Pos%', colourColumn: 'positive_pct', member: 'positive_pct' };
}

export type LeaderboardColumn = 'rank' | 'player' | 'matches' | 'sets' | 'points' | 'total' | 'metric' | 'adj' | 'reli' | 'qual' | 'positive' | 'error';

/** The table's columns; the adjusted value and the reliability only when ranking by efficiency. */
export function leaderboardColumns(metric: LeaderboardMetric): LeaderboardColumn[] {
  const efficiencyOnly: LeaderboardColumn[] = metric === 'efficiency' ? ['adj', 'reli'] : [];
  return ['rank', 'player', 'matches', 'sets', 'points', 'total', 'metric', ...efficiencyOnly, 'qual', 'positive', 'error'];
}
