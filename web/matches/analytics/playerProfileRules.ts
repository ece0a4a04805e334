// The rules of a player's edition profile: which skill it opens on, the
// player's sums for a skill, and one line per match, newest first.
import { COLOUR_RULES, efficiencyColour, errorRateMetricFor } from '../metrics/colourRules';
import { ABSENT, formatFraction, formatSignedPercent } from '../metrics/formats';
import { attackEfficiency, isAttackKind, ratio, serveEfficiency, simpleEfficiency, SKILL_KEYS, type SkillKey } from '../metrics/formulas';
import { colour } from '../metrics/judge';
import type { EditionMatch, PlayerSetStatsRow } from './api/playerProfileApi';

export interface SkillSums {
  total: number;
  positives: number;
  errors: number;
  kills: number;
  aces: number;
  blocks: number;
  maxServeStreak: number;
  matches: number;
}

type Counts = Pick<SkillSums, 'total' | 'positives' | 'errors' | 'kills' | 'aces' | 'blocks'>;

function totalOf(rows: readonly PlayerSetStatsRow[], skill: string): number {
  return rows.reduce((sum, row) => (row.skill === skill ? sum + row.total : sum), 0);
}

/** The skills, in their usual order, that the player touched at all. */
export function skillsWithData(rows: readonly PlayerSetStatsRow[]): SkillKey[] {
  return SKILL_KEYS.filter((skill) => totalOf(rows, skill) > 0);
}

/** The skill with the most actions, the earlier one on a tie; serve without data. */
export function initialSkill(rows: readonly PlayerSetStatsRow[]): SkillKey {
  let best: SkillKey = 'serve';
  let bestTotal = 0;
  for (const skill of SKILL_KEYS) {
    const total = totalOf(rows, skill);
    if (total > bestTotal) {
      best = skill;
      bestTotal = total;
    }
  }
  return best;
}

export function skillSums(rows: readonly PlayerSetStatsRow[], skill: string): SkillSums {
  const own = rows.filter((row) => row.skill === skill);
  const sum = (pick: (row: PlayerSetStatsRow) => number) => own.reduce((total, row) => total + pick(row), 0);
  return {
    total: sum((row) => row.total),
    positives: sum((row) => row.positives),
    errors: sum((row) => row.errors),
    kills: sum((row) => row.kills),
    aces: sum((row) => row.aces),
    blocks: sum((row) => row.blocks),
    maxServeStreak: own.reduce((best, row) => Math.max(best, row.max_serve_streak), 0),
    matches: new Set(own.map((row) => row.match_id)).size,
  };
}

/** Serve and attack have their own formulas; a block's kills are its positives. */
export function skillEfficiency(skill: string, counts: Counts): number {
  if (skill === 'serve') return serveEfficiency(counts);
  if (isAttackKind(skill)) return attackEfficiency({ kills: counts.kills, errors: counts.errors, blocked: counts.blocks, total: counts.total });
  if (skill === 'block') return simpleEfficiency({ positives: counts.kills, errors: counts.errors, total: counts.total });
  return simpleEfficiency(counts);
}

export interface ColouredValue {
  label: string;
  text: string;
  colour?: string;
}

export function efficiencyValue(skill: string, counts: Counts): ColouredValue {
  const value = skillEfficiency(skill, counts);
  return { label: 'Efficiency', text: formatSignedPercent(value), colour: efficiencyColour(skill, value) };
}

/** The values beside the efficiency on the summary card, by skill. */
export function summaryValues(skill: string, sums: SkillSums): ColouredValue[] {
  const share = (part: number) => ratio(part, sums.total);
  const errorRate: ColouredValue = {
    label: 'Err %',
    text: formatFraction(share(sums.errors)),
    colour: colour(errorRateMetricFor(skill), share(sums.errors), 'fraction'),
  };
  if (skill === 'serve') {
    return [
      { label: 'Aces', text: String(sums.aces) },
      { label: 'Ace %', text: formatFraction(share(sums.aces)), colour: colour(COLOUR_RULES.aceRate, share(sums.aces), 'fraction') },
      errorRate,
      ...(sums.maxServeStreak > 0 ? [{ label: 'Best Streak', text: String(sums.maxServeStreak) }] : []),
    ];
  }
  if (skill === 'reception') {
    return [
      {
        label: 'Pos %',
        text: formatFraction(share(sums.positives)),
        colour: colour(COLOUR_RULES.receptionPositiveRate, share(sums.positives), 'fraction'),
      },
      errorRate,
    ];
  }
  if (isAttackKind(skill)) {
    return [
      { label: 'Kills', text: String(sums.kills) },
      { label: 'Kill %', text: formatFraction(share(sums.kills)), colour: colour(COLOUR_RULES.killRate, share(sums.kills), 'fraction') },
      errorRate,
    ];
  }
  if (skill === 'block') return [{ label: 'Kill Blocks', text: String(sums.kills) }];
  return [];
}

export function editionLine(sums: SkillSums): string {
  return `Edition · ${sums.matches} ${sums.matches === 1 ? 'match' : 'matches'} · ${sums.total} actions`;
}

const SHORT_DATE = new Intl.DateTimeFormat('en-US', { month: 'short', day: 'numeric', timeZone: 'UTC' });

/** "Mar 5" from the match date; without one "R7" for a numbered round, else the round, else a dash. */
export function matchDateLabel(match: EditionMatch | undefined): string {
  if (!match) return ABSENT;
  if (match.date) {
    const date = new Date(match.date);
    if (!Number.isNaN(date.getTime())) return SHORT_DATE.format(date);
  }
  const round = match.round?.trim();
  if (!round) return ABSENT;
  return /^\d+$/.test(round) ? `R${round}` : round;
}

export interface MatchLine {
  key: string;
  date: string;
  opponent: string;
  score: string;
  venue: 'H' | 'A' | typeof ABSENT;
  total: number;
  efficiency: ColouredValue;
}

/** The player's side of a match: home when the team is the home team. */
function matchLine(row: PlayerSetStatsRow, index: number, match: EditionMatch | undefined, teamId: string): MatchLine {
  const home = match ? match.home_team_id === teamId : false;
  const score = match?.set_score ? (home ? match.set_score : [match.set_score[1], match.set_score[0]]) : null;
  return {
    key: `${row.match_id}:${index}`,
    date: matchDateLabel(match),
    opponent: match ? (home ? match.away_team_name : match.home_team_name) || ABSENT : ABSENT,
    score: score ? `${score[0]}-${score[1]}` : ABSENT,
    venue: match ? (home ? 'H' : 'A') : ABSENT,
    total: row.total,
    efficiency: efficiencyValue(row.skill, row),
  };
}

/** One line per row of the skill, newest match first; rows without a dated match go last. */
export function perMatchLines(rows: readonly PlayerSetStatsRow[], skill: string, matches: readonly EditionMatch[], teamId: string): MatchLine[] {
  const byId = new Map(matches.map((match) => [match.id, match]));
  const dateOf = (row: PlayerSetStatsRow) => byId.get(row.match_id)?.date ?? null;
  return rows
    .filter((row) => row.skill === skill)
    .map((row, index) => ({ row, index }))
    .sort((a, b) => {
      const first = dateOf(a.row);
      const second = dateOf(b.row);
      if (first === second) return a.index - b.index;
      if (first === null) return 1;
      if (second === null) return -1;
      return first < second ? 1 : -1;
    })
    .map(({ row, index }) => matchLine(row, index, byId.get(row.match_id), teamId));
}
