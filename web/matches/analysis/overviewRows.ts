import { isRecord } from '../../core/api/unwrap';
import {
  datesDisagree,
  formatDate,
  formatSetDuration,
  formatSetPartials,
  isValidScoutFileDate,
  matchDate,
  matchTitle,
  parseDate,
  scoutFileLabel,
} from '../catalogue/labels';
import type { DecoratedMatch, ScoutFile } from '../catalogue/types';
import { efficiencyMetricFor, MAIN_SKILLS, SKILL_LABELS, type MainSkill } from '../metrics/formulas';
import type { MetricId } from '../metrics/metricCatalogue';
import { teamNameOf, type TeamNames } from '../player/teamNames';
import type { ScoutPreview, ScoutSummary, ScoutSummarySet, StatisticsSkill, TeamStatistics } from '../scout/types';

/** What a side's figure reads when it is not known. */
export const UNKNOWN_FIGURE = '–';

/**
 * The overview shows the list item at once and the fetched detail once it
 * arrives; a list item for another match (a stale tab) is not used.
 */
export function mergedMatch(matchId: string, listItem: unknown, detail: DecoratedMatch | undefined): DecoratedMatch | undefined {
  const item = isRecord(listItem) && listItem.id === matchId ? (listItem as unknown as DecoratedMatch) : undefined;
  if (!detail) return item;
  return item ? { ...item, ...detail } : detail;
}

/** The file the overview describes: the chosen one while it is still the match's, else the primary. */
export function displayedScoutFile(match: DecoratedMatch, scoutFileId: string | null | undefined): ScoutFile | undefined {
  const files = match.scouts ?? [];
  return files.find((file) => file.id === scoutFileId) ?? files.find((file) => file.is_primary);
}

/** The scout data request names only a non-primary file; null stands for the primary. */
export function requestedScoutId(file: ScoutFile | undefined): string | null {
  return file && !file.is_primary ? file.id : null;
}

/** The teams as the displayed file writes them, else the analysis header's names. */
export function overviewTeamNames(
  match: DecoratedMatch,
  file: ScoutFile | undefined,
  summary: ScoutSummary | null | undefined,
  preview: ScoutPreview | null | undefined,
): TeamNames {
  const written = (name: string | null | undefined) => name?.trim() || undefined;
  return {
    home: written(file?.scout_home_name) ?? teamNameOf('home', match, summary, preview),
    away: written(file?.scout_away_name) ?? teamNameOf('away', match, summary, preview),
  };
}

/** "3 – 1", or null before either side has won a set. */
export function setsWonText(summary: ScoutSummary | null | undefined): string | null {
  const score = summary?.set_score;
  if (!score || (score[0] <= 0 && score[1] <= 0)) return null;
  return `${score[0]} – ${score[1]}`;
}

/** The sets in play order, whatever order the file listed them in. */
export function summarySets(summary: ScoutSummary | null | undefined): ScoutSummarySet[] {
  return [...(summary?.sets ?? [])].sort((a, b) => (a.set_number ?? 0) - (b.set_number ?? 0));
}

/** One "home:away" chip per set with a score. */
export function setChips(summary: ScoutSummary | null | undefined): string[] {
  return summarySets(summary).flatMap((set) => (set.score ? [`${set.score[0]}:${set.score[1]}`] : []));
}

/** A side's figures for a team row: its points in each set and the sets it won. */
export function sideFigures(summary: ScoutSummary | null | undefined, side: 'home' | 'away') {
  const index = side === 'home' ? 0 : 1;
  const score = summary?.set_score;
  return {
    points: summarySets(summary).flatMap((set) => (set.score ? [set.score[index]] : [])),
    setsWon: score ? String(score[index]) : UNKNOWN_FIGURE,
  };
}

/** "8-5 → 16-14 → 25-23 · 27 min", or null when the set has neither. */
export function setDetailLine(set: ScoutSummarySet): string | null {
  const parts = [formatSetPartials(set.partials), formatSetDuration(set.duration_minutes)].filter(Boolean);
  return parts.length > 0 ? parts.join(' · ') : null;
}

/** Which side won the set, or null for a level or unknown score. */
export function setWinner(set: ScoutSummarySet): 'home' | 'away' | null {
  if (!set.score || set.score[0] === set.score[1]) return null;
  return set.score[0] > set.score[1] ? 'home' : 'away';
}

/**
 * The file's own date, and the fixture's when they lie more than three days
 * apart; null for a date the scout left blank.
 */
export function fileDateText(fileDate: string | null | undefined, fixtureDate: string | null | undefined): string | null {
  if (!isValidScoutFileDate(fileDate)) return null;
  const text = formatDate(fileDate, 'DD MMM YYYY');
  return datesDisagree(fileDate, fixtureDate) ? `${text} (fixture: ${formatDate(fixtureDate, 'DD MMM YYYY')})` : text;
}

export interface LabelledValue {
  label: string;
  value: string;
}

const filled = (value: string | null | undefined) => value?.trim() || null;

/** The rows of the scout file card; what neither the file nor its header says is left out. */
export function scoutFileRows(match: DecoratedMatch, file: ScoutFile | undefined, preview: ScoutPreview | null | undefined): LabelledValue[] {
  const parsedAt = parseDate(file?.parsed_at) ? formatDate(file?.parsed_at, 'DD MMM YYYY · HH:mm') : null;
  const rows: [string, string | null][] = [
    ['Scheduled', matchTitle(match)],
    ['File says', file ? scoutFileLabel(file) : null],
    ['Competition', filled(preview?.competition)],
    ['Venue', filled(preview?.venue)],
    ['Referees', filled(preview?.referees)],
    ['File date', fileDateText(preview?.match_date, matchDate(match))],
    ['Parsed', parsedAt],
    ['Scouted by', filled(file?.scouted_by)],
  ];
  return rows.flatMap(([label, value]) => (value ? [{ label, value }] : []));
}

export interface RateRow {
  label: string;
  metric: MetricId;
  /** Percent. */
  home: number;
  away: number;
}

export function keyRateRows(home: TeamStatistics, away: TeamStatistics): RateRow[] {
  return [
    { label: 'Sideout', metric: 'team.sideout', home: home.sideout_rate, away: away.sideout_rate },
    { label: 'Breakpoint', metric: 'team.breakpoint', home: home.breakpoint_rate, away: away.breakpoint_rate },
  ];
}

export interface EfficiencyRow {
  skill: MainSkill;
  label: string;
  metric: MetricId;
  /** Fractions: the statistics send percent. */
  home: number;
  away: number;
}

/** The statistics name the serve "service"; the other main skills keep their names. */
const STATISTICS_SKILL: Record<MainSkill, StatisticsSkill> = {
  serve: 'service',
  reception: 'reception',
  attack: 'attack',
  block: 'block',
  set: 'set',
};

/** Efficiency of both sides for the given skills; a skill a side never touched reads 0. */
export function efficiencyRows(home: TeamStatistics, away: TeamStatistics, skills: readonly MainSkill[] = MAIN_SKILLS): EfficiencyRow[] {
  const of = (team: TeamStatistics, skill: MainSkill) => (team.skills?.[STATISTICS_SKILL[skill]]?.efficiency ?? 0) / 100;
  return skills.map((skill) => ({
    skill,
    label: SKILL_LABELS[skill],
    metric: efficiencyMetricFor(skill),
    home: of(home, skill),
    away: of(away, skill),
  }));
}

/** A set's card compares the three skills a set turns on. */
export const SET_CARD_SKILLS: readonly MainSkill[] = ['serve', 'reception', 'attack'];
