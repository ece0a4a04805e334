import { attackZones, type ZoneCell } from "../attack-zones.js";
import type { PlayerSkill } from "../player-stats/skill-rows.js";
import type { ScoutPointRecord } from "../records.js";
import { situations, type RallyMoments, type Situations } from "../situation-splits.js";
import { startingLineup, type SetStart, type StartingLineup } from "../starting-lineup.js";
import { setsInScope, type TeamMatch } from "./team-match.js";
import { share } from "./skill-counts.js";

/** Which sets a starting line-up counts in, by how they, the set before or the match went. */
export interface OutcomeFilter {
  key: "won_set" | "prev_set_won" | "match_won";
  value: boolean;
}

/** Where the team's setter started each set in scope; a set without a previous one never passes that filter. */
export function setterStarts(
  teamMatches: TeamMatch[],
  setNumber: number,
  outcome: OutcomeFilter | undefined,
  names: Map<number, string>,
): StartingLineup {
  const starts: SetStart[] = [];
  for (const { digest } of teamMatches) {
    for (const set of setsInScope(digest, setNumber)) {
      if (outcome?.key === "won_set" && set.won !== outcome.value) continue;
      if (outcome?.key === "match_won" && digest.won_match !== outcome.value) continue;
      if (outcome?.key === "prev_set_won") {
        const previous = digest.sets.find((other) => other.set_number === set.set_number - 1);
        if (!previous || previous.won !== outcome.value) continue;
      }
      starts.push(set.start);
    }
  }
  return startingLineup(starts, names);
}

export interface RotationLine {
  setter_zone: number;
  zone: string;
  so_pct: number;
  fbso_pct: number;
  bp_pct: number;
  point_diff: number;
  rallies: number;
}

export interface Tactical {
  total_rallies: number;
  so_pct: number;
  fbso_pct: number;
  bp_pct: number;
  by_rotation: RotationLine[];
}

interface Rally {
  point: ScoutPointRecord;
  first_ball_kill: boolean;
}

/** The rallies in scope, each read with the team as home. */
function ralliesOf(teamMatches: TeamMatch[], setNumber: number): Rally[] {
  return teamMatches.flatMap(({ digest }) =>
    digest.rallies.filter((rally) => setNumber === 0 || rally.point.set_number === setNumber),
  );
}

function rates(rallies: Rally[]) {
  const received = rallies.filter((rally) => rally.point.serving_team !== "home");
  const served = rallies.filter((rally) => rally.point.serving_team === "home");
  const won = (list: Rally[]) => list.filter((rally) => rally.point.rally_winner === "home").length;
  return {
    so_pct: share(won(received), received.length),
    fbso_pct: share(received.filter((rally) => rally.first_ball_kill).length, received.length),
    bp_pct: share(won(served), served.length),
    point_diff: 2 * won(rallies) - rallies.length,
  };
}

/** Side-out, first-ball side-out and break-point rates, overall and by the setter's zone. */
export function tactical(teamMatches: TeamMatch[], setNumber: number): Tactical {
  const rallies = ralliesOf(teamMatches, setNumber);
  const { point_diff: _overall, ...overall } = rates(rallies);
  const byRotation = [1, 2, 3, 4, 5, 6].flatMap((zone): RotationLine[] => {
    const here = rallies.filter((rally) => rally.point.rotation.home_setter_zone === zone);
    return here.length === 0 ? [] : [{ setter_zone: zone, zone: `Z${zone}`, ...rates(here), rallies: here.length }];
  });
  return { total_rallies: rallies.length, ...overall, by_rotation: byRotation };
}

/** The team's rally win rate in particular moments against its overall rate. */
export function contextual(teamMatches: TeamMatch[], setNumber: number): Situations {
  const moments: RallyMoments = new Map(teamMatches.flatMap(({ digest }) => [...digest.moments]));
  return situations(ralliesOf(teamMatches, setNumber).map((rally) => rally.point), "home", moments);
}

export interface AttackZoneMap {
  total_attacks: number;
  sde?: number;
  by_origin: ZoneCell[];
  by_target: ZoneCell[];
}

export function teamAttackZones(teamMatches: TeamMatch[], setNumber: number): AttackZoneMap {
  const attacks = teamMatches.flatMap(({ digest }) =>
    digest.attacks.filter((attack) => setNumber === 0 || attack.point.set_number === setNumber),
  );
  const { by_cone: _cones, ...zones } = attackZones(attacks);
  return zones;
}

export interface PlayerSetRow {
  skill: PlayerSkill;
  match_id: string;
  total: number;
  positives: number;
  errors: number;
  kills: number;
  aces: number;
  blocks: number;
  max_serve_streak: number;
}

/** One row per skill per match for a jersey of the team, for the whole match (0) or one set. */
export function playerSetRows(teamMatches: TeamMatch[], jersey: number, setNumber: number): PlayerSetRow[] {
  return teamMatches.flatMap(({ match_id, digest }) => {
    const player = digest.players.find((p) => p.player_number === jersey);
    if (!player) return [];
    return player.rows
      .filter((row) => row.set_number === setNumber)
      .map((row) => ({
        skill: row.skill,
        match_id,
        total: row.total,
        positives: row.positives,
        errors: row.errors,
        kills: row.kills ?? 0,
        aces: row.aces ?? 0,
        blocks: row.blocks ?? 0,
        max_serve_streak: row.skill === "serve" ? (player.serve_streaks.get(setNumber) ?? 0) : 0,
      }));
  });
}
