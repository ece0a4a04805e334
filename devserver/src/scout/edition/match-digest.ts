import type { Side } from "../model.js";
import { type PlayerFigures, playerFigures } from "../player-stats/player-stats.js";
import { type CreditedPlayer, pointCredits, type PointCredits } from "../player-stats/point-creation.js";
import { servePressures } from "../player-stats/serve-pressure.js";
import { playerKey, type PlayerSkillRow } from "../player-stats/skill-rows.js";
import type { ScoutActionRecord, ScoutPointRecord, ScoutSetTree } from "../records.js";
import { sequence } from "../sequences.js";
import { rallyMoments, type RallyMoments } from "../situation-splits.js";
import type { SetStart } from "../starting-lineup.js";

/** One player's share of a match, everything edition views add up. */
export interface PlayerDigest {
  player_number: number;
  /** Whole-match rows (set 0) and each set's. */
  rows: PlayerSkillRow[];
  credits: PointCredits | null;
  /** Pressure of each graded serve, 0–1. */
  pressures: number[];
  /** Longest run of serves in a row, by set number; 0 holds the longest of the match. */
  serve_streaks: Map<number, number>;
  /** Sets the player was on court in. */
  sets: number[];
}

export interface SetDigest {
  set_number: number;
  rallies: number;
  won: boolean;
  start: SetStart;
}

/** A rally read from one side: that side is always "home" in `point`. */
export interface SideRally {
  point: ScoutPointRecord;
  /** Received, and won with its first attack. */
  first_ball_kill: boolean;
}

/** A match seen from one of the file's sides. */
export interface SideDigest {
  players: PlayerDigest[];
  sets: SetDigest[];
  rallies: SideRally[];
  /** Moments of each rally, keyed by point id, read the same way round as `rallies`. */
  moments: RallyMoments;
  attacks: ScoutActionRecord[];
  /** Jerseys the file names as this side's setter in some rally. */
  setters: Set<number>;
  won_match: boolean;
}

export type MatchDigest = Record<Side, SideDigest>;

const other = (side: Side): Side => (side === "home" ? "away" : "home");

/** The rally with the sides crossed when `side` is away, so the side in question reads as home. */
function fromSide(point: ScoutPointRecord, side: Side): ScoutPointRecord {
  const { actions: _actions, ...bare } = point;
  if (side === "home") return bare;
  return {
    ...bare,
    serving_team: other(point.serving_team),
    rally_winner: other(point.rally_winner),
    rotation: {
      home_setter_number: point.rotation.away_setter_number,
      home_setter_zone: point.rotation.away_setter_zone,
      away_setter_number: point.rotation.home_setter_number,
      away_setter_zone: point.rotation.home_setter_zone,
    },
    home_lineup: point.away_lineup,
    away_lineup: point.home_lineup,
  };
}

function firstBallKill(actions: ScoutActionRecord[], side: Side, serving: Side): boolean {
  if (serving === side) return false;
  const attack = actions.find((action) => action.team === side && action.skill === "attack");
  return attack?.result_action === "double-plus";
}

/** Longest serve streak per player of a side, per set and over the match. */
function serveStreaks(sets: ScoutSetTree[], side: Side): Map<number, Map<number, number>> {
  const serves = new Map(
    sets.flatMap((set) => set.points.flatMap((point) => point.actions.filter((action) => action.skill === "service"))).map((a) => [a.id, a]),
  );
  const streaks = new Map<number, Map<number, number>>();
  for (const entry of sequence("serve", sets)) {
    const serve = serves.get(entry.action_id);
    if (!serve || serve.team !== side) continue;
    const own = streaks.get(serve.player_number) ?? new Map<number, number>();
    streaks.set(serve.player_number, own);
    const position = entry.sequence_position ?? 1;
    for (const setNumber of [0, serve.point.set_number]) own.set(setNumber, Math.max(own.get(setNumber) ?? 0, position));
  }
  return streaks;
}

/** Sets each jersey of a side was on court in: a touch, a place in the set's first line-up, or coming on. */
function setsOnCourt(sets: ScoutSetTree[], side: Side): Map<number, Set<number>> {
  const onCourt = new Map<number, Set<number>>();
  const mark = (jersey: number, setNumber: number) => {
    const own = onCourt.get(jersey) ?? new Set<number>();
    onCourt.set(jersey, own);
    own.add(setNumber);
  };
  for (const set of sets) {
    for (const jersey of set.points[0]?.[`${side}_lineup`] ?? []) mark(jersey, set.set_number);
    for (const point of set.points) {
      for (const action of point.actions) if (action.team === side) mark(action.player_number, set.set_number);
      for (const substitution of point.substitutions) if (substitution.team === side) mark(substitution.sub_in, set.set_number);
    }
  }
  return onCourt;
}

/** What both sides' digests are cut from, worked out once for the match. */
interface WholeMatch {
  moments: RallyMoments;
  figures: PlayerFigures[];
  credits: Map<string, CreditedPlayer>;
  pressures: Map<string, number[]>;
}

function sideDigest(sets: ScoutSetTree[], side: Side, whole: WholeMatch): SideDigest {
  const { moments, credits, pressures } = whole;
  const streaks = serveStreaks(sets, side);
  const onCourt = setsOnCourt(sets, side);
  const figures = whole.figures.filter((figure) => figure.side === side);
  const jerseys = new Set([...figures.map((figure) => figure.player_number), ...onCourt.keys()]);
  const rowsOf = new Map(figures.map((figure) => [figure.player_number, figure.rows]));

  const players = [...jerseys].map((jersey): PlayerDigest => {
    const key = playerKey(side, jersey);
    return {
      player_number: jersey,
      rows: rowsOf.get(jersey) ?? [],
      credits: credits.get(key)?.credits ?? null,
      pressures: pressures.get(key) ?? [],
      serve_streaks: streaks.get(jersey) ?? new Map(),
      sets: [...(onCourt.get(jersey) ?? [])].sort((a, b) => a - b),
    };
  });
  const ownScore = (set: ScoutSetTree) => (side === "home" ? [set.home_score, set.away_score] : [set.away_score, set.home_score]);
  const setsWon = sets.filter((set) => ownScore(set)[0]! > ownScore(set)[1]!).length;
  const setsLost = sets.filter((set) => ownScore(set)[0]! < ownScore(set)[1]!).length;
  const sideMoments: RallyMoments = new Map(
    [...moments].map(([pointId, bySide]) => [pointId, { home: bySide[side], away: bySide[other(side)] }]),
  );
  return {
    players,
    sets: sets.map((set) => {
      const first = set.points[0];
      return {
        set_number: set.set_number,
        rallies: set.points.length,
        won: ownScore(set)[0]! > ownScore(set)[1]!,
        start: {
          zone: first?.rotation[`${side}_setter_zone`] ?? null,
          setter: first?.rotation[`${side}_setter_number`] ?? null,
        },
      };
    }),
    rallies: sets.flatMap((set) =>
      set.points.map((point) => ({
        point: fromSide(point, side),
        first_ball_kill: firstBallKill(point.actions, side, point.serving_team),
      })),
    ),
    moments: sideMoments,
    attacks: sets.flatMap((set) => set.points.flatMap((point) => point.actions.filter((a) => a.team === side && a.skill === "attack"))),
    setters: new Set(
      sets.flatMap((set) => set.points.flatMap((point) => point.rotation[`${side}_setter_number`] ?? [])),
    ),
    won_match: setsWon > setsLost,
  };
}

/**
 * Everything edition analytics need from one match's file, per side of the file, worked out once
 * so that a season's views only add numbers up.
 */
export function matchDigest(matchId: string, sets: ScoutSetTree[]): MatchDigest {
  const rallies = sets.flatMap((set) => set.points.map((point) => point.actions));
  const whole: WholeMatch = {
    moments: rallyMoments(sets),
    figures: playerFigures(matchId, sets),
    credits: pointCredits(rallies),
    pressures: servePressures(rallies),
  };
  return { home: sideDigest(sets, "home", whole), away: sideDigest(sets, "away", whole) };
}
