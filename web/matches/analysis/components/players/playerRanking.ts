// How the players view orders, filters and describes the players of one side.
import type { MatchPlayerStats, PlayerStatsRow } from '../../../analytics/types';
import { efficiencyColour, tableCellColour } from '../../../metrics/colourRules';
import { formatFraction, formatSignedPercent } from '../../../metrics/formats';
import {
  ALL_SKILLS,
  attackEfficiency,
  isAttackKind,
  matchesSkillFilter,
  ratio,
  serveEfficiency,
  SKILL_KEYS,
  SKILL_LABELS,
  SKILL_SHORT_CODES,
  type SkillFilter,
  type SkillKey,
} from '../../../metrics/formulas';

export type SortKey = 'points' | 'pca' | 'pps' | 'spi';

export const SORT_OPTIONS: readonly { value: SortKey; label: string }[] = [
  { value: 'points', label: 'Points' },
  { value: 'pca', label: 'PCA' },
  { value: 'pps', label: 'PPS' },
  { value: 'spi', label: 'SPI' },
];

export const SORT_EXPLANATIONS: Record<SortKey, string> = {
  points: 'Points scored this match — real PCA credit when a player has cleared its sample-size gate, else a simple kills + aces + blocks count.',
  pca: 'Credit for the players who create points — the kill, plus the set and first touch that set it up, aces and blocks. Beta.',
  pps: 'One 0–100 rating, weighted by role. Setter/Libero often sit high — compare within a role, not across. Beta.',
  spi: 'How much each server disrupts the opponent\'s reception (0–100) — not just aces. Beta.',
};

/** How the list header names the order. */
export const SORT_NAMES: Record<SortKey, string> = { points: 'points', pca: 'PCA', pps: 'PPS', spi: 'SPI' };

export const SKILL_OPTIONS: readonly { value: SkillFilter; label: string }[] = [
  { value: ALL_SKILLS, label: 'All' },
  ...(['serve', 'reception', 'attack', 'block', 'set'] as const).map((skill) => ({ value: skill, label: SKILL_LABELS[skill] })),
];

/** The rows over the whole match; per-set rows are for other views. */
export function wholeMatchRows(player: MatchPlayerStats): PlayerStatsRow[] {
  return player.rows.filter((row) => row.set_number === 0);
}

const wholeMatchRow = (player: MatchPlayerStats, skill: string) => wholeMatchRows(player).find((row) => row.skill === skill);

/** PCA once the player has earned one, else the plain count of kills, aces and kill blocks. */
export function playerPoints(player: MatchPlayerStats): number {
  if (typeof player.pca === 'number') return player.pca;
  return (wholeMatchRow(player, 'attack')?.kills ?? 0) + (wholeMatchRow(player, 'serve')?.aces ?? 0) + (wholeMatchRow(player, 'block')?.kills ?? 0);
}

export function sortValue(player: MatchPlayerStats, sort: SortKey): number | undefined {
  if (sort === 'points') return playerPoints(player);
  const value = player[sort];
  return typeof value === 'number' ? value : undefined;
}

export interface RankedPlayer {
  rank: number;
  player: MatchPlayerStats;
}

/**
 * The side's players that have a whole-match row of the chosen skill, best
 * first; players without the sorted score follow, by jersey like any tie.
 */
export function rankPlayers(players: readonly MatchPlayerStats[], teamId: string, skill: SkillFilter, sort: SortKey): RankedPlayer[] {
  const descending = (value: number | undefined) => (value === undefined ? Number.POSITIVE_INFINITY : -value);
  return players
    .filter((player) => player.team_id === teamId && wholeMatchRows(player).some((row) => matchesSkillFilter(skill, row.skill)))
    .map((player) => ({ player, key: descending(sortValue(player, sort)) }))
    .sort((a, b) => a.key - b.key || a.player.player_number - b.player.player_number)
    .map(({ player }, index) => ({ rank: index + 1, player }));
}

export interface LinePart {
  text: string;
  colour?: string;
}

export interface SkillLine {
  skill: string;
  code: string;
  total: number;
  parts: LinePart[];
}

const rate = (skill: string, column: string, value: number, word: string): LinePart => ({
  text: `${formatFraction(value)} ${word}`,
  colour: tableCellColour(skill, column, value),
});

const efficiency = (skill: string, value: number): LinePart => ({ text: formatSignedPercent(value), colour: efficiencyColour(skill, value) });

function lineParts(row: PlayerStatsRow): LinePart[] {
  const skill = row.skill;
  if (isAttackKind(skill)) {
    const eff = attackEfficiency({ kills: row.kills ?? 0, errors: row.errors, blocked: row.blocks ?? 0, total: row.total });
    return [
      rate(skill, 'kill_pct', row.positive_pct, 'kill'),
      efficiency(skill, eff),
      ...(row.errors > 0 ? [rate(skill, 'error_pct', row.error_pct, 'err')] : []),
    ];
  }
  switch (skill) {
    case 'serve': {
      const aces = row.aces ?? 0;
      const eff = serveEfficiency({ aces, positives: row.positives, errors: row.errors, total: row.total });
      return [
        ...(aces > 0 ? [rate(skill, 'ace_pct', ratio(aces, row.total), 'ace')] : []),
        efficiency(skill, eff),
        rate(skill, 'error_pct', row.error_pct, 'err'),
      ];
    }
    case 'reception':
      return [rate(skill, 'positive_pct', row.positive_pct, 'pos'), ...(row.error_pct > 0 ? [rate(skill, 'error_pct', row.error_pct, 'err')] : [])];
    case 'block':
      return [{ text: `${row.kills ?? 0} pts` }];
    case 'set':
      return [rate(skill, 'positive_pct', row.positive_pct, 'pos')];
    default:
      return [];
  }
}

// Unknown skills go last.
const skillOrder = (skill: string) => {
  const index = (SKILL_KEYS as readonly string[]).indexOf(skill);
  return index < 0 ? SKILL_KEYS.length : index;
};

const shortCode = (skill: string) => SKILL_SHORT_CODES[skill as SkillKey] ?? skill.toUpperCase();

/** One line per whole-match row of the chosen skill with touches. */
export function skillLines(player: MatchPlayerStats, skill: SkillFilter): SkillLine[] {
  return wholeMatchRows(player)
    .filter((row) => row.total > 0 && matchesSkillFilter(skill, row.skill))
    .sort((a, b) => skillOrder(a.skill) - skillOrder(b.skill))
    .map((row) => ({ skill: row.skill, code: shortCode(row.skill), total: row.total, parts: lineParts(row) }));
}
