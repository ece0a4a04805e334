import { performanceScore } from "../player-stats/performance-score.js";
import { pointCreationScore, type PointCredits } from "../player-stats/point-creation.js";
import { servePressureIndex } from "../player-stats/serve-pressure.js";
import { PLAYER_SKILLS, type PlayerSkillRow } from "../player-stats/skill-rows.js";
import { addRow, emptyCounts, type SkillCounts } from "./skill-counts.js";
import type { PlayerDirectory, TeamMatch } from "./team-match.js";

interface RatedPlayer {
  team_id: string;
  player_number: number;
  player_name: string | null;
  role: string;
}

export interface PcaEntry extends RatedPlayer {
  rank: number;
  kills: number;
  set_assists: number;
  first_touch: number;
  aces: number;
  blocks: number;
  pca: number;
}

export interface PpsEntry extends RatedPlayer {
  rank: number;
  /** Touches of the five main skills. */
  total: number;
  pps: number;
}

export interface SpiEntry extends RatedPlayer {
  rank: number;
  /** Graded serves: aces and serves the opponent received. */
  serves: number;
  aces: number;
  spi: number;
}

/** Fewer graded serves than this over an edition say too little about a server to rank. */
export const SPI_MIN_SERVES = 15;

/** Whole-match digests of each player over the edition, keyed "team:jersey". */
function byPlayer<T>(teamMatches: TeamMatch[], start: () => T, add: (sum: T, player: TeamMatch["digest"]["players"][number]) => void) {
  const sums = new Map<string, { team_id: string; player_number: number; sum: T }>();
  for (const match of teamMatches) {
    for (const player of match.digest.players) {
      const key = `${match.team_id}:${player.player_number}`;
      const own = sums.get(key) ?? { team_id: match.team_id, player_number: player.player_number, sum: start() };
      sums.set(key, own);
      add(own.sum, player);
    }
  }
  return [...sums.values()];
}

function ranked<T extends { score: number }>(list: T[]): (T & { rank: number })[] {
  return list
    .sort((a, b) => b.score - a.score)
    .map((entry, index) => ({ ...entry, rank: index + 1 }));
}

function identity(who: PlayerDirectory, teamId: string, jersey: number): RatedPlayer {
  const { player_name, role } = who(teamId, jersey);
  return { team_id: teamId, player_number: jersey, player_name, role };
}

/** Point creation over the edition: each player's credits added up, then weighted once. */
export function pcaBoard(teamMatches: TeamMatch[], who: PlayerDirectory): PcaEntry[] {
  const sums = byPlayer<PointCredits>(
    teamMatches,
    () => ({ kills: 0, set_assists: 0, first_touches: 0, aces: 0, blocks: 0 }),
    (sum, player) => {
      if (!player.credits) return;
      for (const kind of Object.keys(sum) as (keyof PointCredits)[]) sum[kind] += player.credits[kind];
    },
  );
  return ranked(
    sums.flatMap(({ team_id, player_number, sum }) => {
      const score = pointCreationScore(sum);
      if (score === undefined) return [];
      const { first_touches, ...rest } = sum;
      return [{ ...identity(who, team_id, player_number), ...rest, first_touch: first_touches, pca: score, score }];
    }),
  ).map(({ score: _score, ...entry }) => entry);
}

/** The performance score of each player's summed whole-match rows. */
export function ppsBoard(teamMatches: TeamMatch[], who: PlayerDirectory): PpsEntry[] {
  const sums = byPlayer<Map<PlayerSkillRow["skill"], SkillCounts>>(
    teamMatches,
    () => new Map(),
    (sum, player) => {
      for (const row of player.rows.filter((r) => r.set_number === 0)) {
        const counts = sum.get(row.skill) ?? emptyCounts();
        sum.set(row.skill, counts);
        addRow(counts, row);
      }
    },
  );
  return ranked(
    sums.flatMap(({ team_id, player_number, sum }) => {
      const rows: PlayerSkillRow[] = PLAYER_SKILLS.flatMap((skill) => {
        const counts = sum.get(skill);
        return counts ? [{ match_id: "", set_number: 0, skill, error_pct: 0, positive_pct: 0, ...counts }] : [];
      });
      const score = performanceScore(rows);
      if (score === undefined) return [];
      const total = rows.filter((row) => !row.skill.startsWith("attack_")).reduce((n, row) => n + row.total, 0);
      return [{ ...identity(who, team_id, player_number), total, pps: score, score }];
    }),
  ).map(({ score: _score, ...entry }) => entry);
}

/** Serve pressure over every graded serve of the edition, for servers with enough of them. */
export function spiBoard(teamMatches: TeamMatch[], who: PlayerDirectory): SpiEntry[] {
  const sums = byPlayer<{ pressures: number[]; aces: number }>(
    teamMatches,
    () => ({ pressures: [], aces: 0 }),
    (sum, player) => {
      sum.pressures.push(...player.pressures);
      sum.aces += player.rows.find((row) => row.skill === "serve" && row.set_number === 0)?.aces ?? 0;
    },
  );
  return ranked(
    sums.flatMap(({ team_id, player_number, sum }) => {
      if (sum.pressures.length < SPI_MIN_SERVES) return [];
      const score = servePressureIndex(sum.pressures)!;
      return [{ ...identity(who, team_id, player_number), serves: sum.pressures.length, aces: sum.aces, spi: score, score }];
    }),
  ).map(({ score: _score, ...entry }) => entry);
}
