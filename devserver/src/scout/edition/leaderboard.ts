import type { Side } from "../model.js";
import type { PlayerSkill } from "../player-stats/skill-rows.js";
import { ratio, rounded } from "../skill-tally.js";
import { addRow, efficiencyOf, emptyCounts, netOf, share, type SkillCounts } from "./skill-counts.js";
import { type PlayerDirectory, setsInScope, type TeamMatch } from "./team-match.js";

export const LEADERBOARD_METRICS = ["efficiency", "ace_pct", "error_pct", "positive_pct", "kill_pct", "usage_rate"] as const;
export type LeaderboardMetric = (typeof LEADERBOARD_METRICS)[number];

export interface LeaderboardQuery {
  skill: PlayerSkill;
  metric: LeaderboardMetric;
  /** 0: whole matches. */
  set_number: number;
  home_away?: Side;
  min_total: number;
  min_matches: number;
  limit: number;
  /** From 1. */
  page: number;
  team_id?: string;
  roles?: string[];
}

export interface LeaderboardEntry {
  rank: number;
  user_id: string | null;
  player_number: number;
  player_name: string | null;
  team_id: string;
  role: string;
  matches: number;
  team_matches: number;
  sets_played: number;
  team_sets: number;
  points_played: number;
  team_points: number;
  total: number;
  efficiency: number;
  metric_value: number;
  adjusted_efficiency: number;
  reliability: "high" | "med" | "low";
  positive_pct: number;
  kill_pct: number;
  error_pct: number;
}

export interface Leaderboard {
  entries: LeaderboardEntry[];
  total: number;
  page: number;
  page_size: number;
}

/** The sample size that stands in for min_total when a caller asks for every player. */
export const DEFAULT_PRIOR_WEIGHT = 10;

interface Participation {
  matches: number;
  sets: number;
  points: number;
}

interface PlayerTotals extends Participation {
  team_id: string;
  player_number: number;
  counts: SkillCounts;
}

const participation = (): Participation => ({ matches: 0, sets: 0, points: 0 });

/**
 * Shrinks a raw efficiency towards the league mean of the skill: the mean counts as `weight`
 * extra touches, so a short sample moves little from it and a long one keeps its own value.
 */
export function adjustedEfficiency(efficiency: number, total: number, leagueMean: number, weight: number): number {
  return (efficiency * total + leagueMean * weight) / (total + weight);
}

/** High from three times the qualifying sample, medium from the sample itself, low below it. */
export function reliabilityOf(total: number, minTotal: number): LeaderboardEntry["reliability"] {
  const base = minTotal > 0 ? minTotal : DEFAULT_PRIOR_WEIGHT;
  return total >= 3 * base ? "high" : total >= base ? "med" : "low";
}

function metricValue(query: LeaderboardQuery, player: PlayerTotals, teamTotal: number): number {
  const { counts } = player;
  switch (query.metric) {
    case "efficiency":
      return efficiencyOf(query.skill, counts);
    case "ace_pct":
      return ratio(counts.aces, counts.total);
    case "error_pct":
      return ratio(counts.errors, counts.total);
    case "positive_pct":
      return ratio(counts.positives, counts.total);
    case "kill_pct":
      return ratio(counts.kills, counts.total);
    case "usage_rate":
      return ratio(counts.total, teamTotal);
  }
}

/** Order of the board: the metric best first (fewest errors first), bigger samples first on a tie. */
function compare(query: LeaderboardQuery) {
  const direction = query.metric === "error_pct" ? 1 : -1;
  const key = (entry: Omit<LeaderboardEntry, "rank">) => (query.metric === "efficiency" ? entry.adjusted_efficiency : entry.metric_value);
  return (a: Omit<LeaderboardEntry, "rank">, b: Omit<LeaderboardEntry, "rank">) =>
    direction * (key(a) - key(b)) ||
    b.total - a.total ||
    a.team_id.localeCompare(b.team_id) ||
    a.player_number - b.player_number;
}

/** Every player's totals of one skill over the matches in scope, with their teams' totals beside. */
function totalsOf(matches: TeamMatch[], query: LeaderboardQuery) {
  const players = new Map<string, PlayerTotals>();
  const teams = new Map<string, Participation & { touches: number }>();
  for (const match of matches) {
    const sets = setsInScope(match.digest, query.set_number);
    const ralliesOf = new Map(sets.map((set) => [set.set_number, set.rallies]));
    const team = teams.get(match.team_id) ?? { ...participation(), touches: 0 };
    teams.set(match.team_id, team);
    team.matches++;
    team.sets += sets.length;
    team.points += sets.reduce((sum, set) => sum + set.rallies, 0);
    for (const player of match.digest.players) {
      const key = `${match.team_id}:${player.player_number}`;
      const own = players.get(key) ?? { team_id: match.team_id, player_number: player.player_number, counts: emptyCounts(), ...participation() };
      players.set(key, own);
      const played = player.sets.filter((setNumber) => ralliesOf.has(setNumber));
      own.sets += played.length;
      own.points += played.reduce((sum, setNumber) => sum + ralliesOf.get(setNumber)!, 0);
      const row = player.rows.find((r) => r.skill === query.skill && r.set_number === query.set_number);
      if (!row || row.total === 0) continue;
      addRow(own.counts, row);
      own.matches++;
      team.touches += row.total;
    }
  }
  return { players: [...players.values()], teams };
}

/**
 * The edition's players ranked on one skill. The league mean and the teams' totals cover every
 * team in the matches given (the venue filter applies); the team and role filters only pick rows.
 */
export function leaderboard(teamMatches: TeamMatch[], query: LeaderboardQuery, who: PlayerDirectory): Leaderboard {
  const scoped = query.home_away === undefined ? teamMatches : teamMatches.filter((match) => match.venue === query.home_away);
  const { players, teams } = totalsOf(scoped, query);
  const pooled = players.reduce(
    (sum, player) => ({ net: sum.net + netOf(query.skill, player.counts), total: sum.total + player.counts.total }),
    { net: 0, total: 0 },
  );
  const leagueMean = ratio(pooled.net, pooled.total);
  const weight = query.min_total > 0 ? query.min_total : DEFAULT_PRIOR_WEIGHT;

  const ranked = players
    .filter((player) => player.counts.total > 0 && player.counts.total >= query.min_total && player.matches >= query.min_matches)
    .filter((player) => query.team_id === undefined || player.team_id === query.team_id)
    .map((player): Omit<LeaderboardEntry, "rank"> => {
      const identity = who(player.team_id, player.player_number);
      const team = teams.get(player.team_id)!;
      const { counts } = player;
      const efficiency = efficiencyOf(query.skill, counts);
      return {
        user_id: identity.user_id,
        player_number: player.player_number,
        player_name: identity.player_name,
        team_id: player.team_id,
        role: identity.role,
        matches: player.matches,
        team_matches: team.matches,
        sets_played: player.sets,
        team_sets: team.sets,
        points_played: player.points,
        team_points: team.points,
        total: counts.total,
        efficiency: rounded(efficiency, 4),
        metric_value: rounded(metricValue(query, player, team.touches), 4),
        adjusted_efficiency: rounded(adjustedEfficiency(efficiency, counts.total, leagueMean, weight), 4),
        reliability: reliabilityOf(counts.total, query.min_total),
        positive_pct: share(counts.positives, counts.total),
        kill_pct: share(counts.kills, counts.total),
        error_pct: share(counts.errors, counts.total),
      };
    })
    .filter((entry) => query.roles === undefined || query.roles.length === 0 || query.roles.includes(entry.role))
    .sort(compare(query));

  const start = (query.page - 1) * query.limit;
  return {
    entries: ranked.slice(start, start + query.limit).map((entry, index) => ({ rank: start + index + 1, ...entry })),
    total: ranked.length,
    page: query.page,
    page_size: query.limit,
  };
}
