import type { PlayerSkill } from "../player-stats/skill-rows.js";
import { rounded } from "../skill-tally.js";
import { addRow, efficiencyOf, emptyCounts, share } from "./skill-counts.js";
import type { TeamMatch } from "./team-match.js";

export type ComparedSkill = Extract<PlayerSkill, "serve" | "reception" | "attack" | "block" | "set">;

export interface TeamSkillLine {
  team_id: string;
  matches: number;
  total: number;
  efficiency: number;
  error_pct: number;
  positive_pct: number;
  /** Serves only. */
  ace_pct?: number;
  /** Attacks and blocks (kill blocks). */
  kill_pct?: number;
}

/**
 * One skill of each asked team, summed over all its players and matches with data (0 for the
 * whole match or one set). A team without a match with data is left out.
 */
export function teamComparison(teamMatches: TeamMatch[], teamIds: string[], skill: ComparedSkill, setNumber: number): TeamSkillLine[] {
  return teamIds.flatMap((teamId) => {
    const own = teamMatches.filter((match) => match.team_id === teamId);
    if (own.length === 0) return [];
    const counts = emptyCounts();
    for (const match of own) {
      for (const player of match.digest.players) {
        for (const row of player.rows) if (row.skill === skill && row.set_number === setNumber) addRow(counts, row);
      }
    }
    const line: TeamSkillLine = {
      team_id: teamId,
      matches: own.length,
      total: counts.total,
      efficiency: rounded(efficiencyOf(skill, counts), 4),
      error_pct: share(counts.errors, counts.total),
      positive_pct: share(counts.positives, counts.total),
    };
    if (skill === "serve") line.ace_pct = share(counts.aces, counts.total);
    if (skill === "attack" || skill === "block") line.kill_pct = share(counts.kills, counts.total);
    return [line];
  });
}
