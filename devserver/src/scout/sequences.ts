import type { Evaluation, Side } from "./model.js";
import type { ScoutActionRecord, ScoutSetTree } from "./records.js";
import { count, efficiency, emptyTally, EVALUATION_SYMBOL, ratio, rounded, type Tally } from "./skill-tally.js";

export type SequenceKind = "serve" | "reception" | "attack" | "setter";

/** Running figures of one player, as fractions, after the touch they are attached to. */
export interface Cumulative {
  total: number;
  efficiency: number;
  ace_pct: number;
  positive_pct: number;
  kill_pct: number;
}

export interface SequenceEntry {
  action_id: string;
  cumulative: Cumulative;
  /** Result symbols of the player's latest touches of this kind, oldest first. */
  last_results: string[];
  trend_arrow: "up" | "down" | "";
  /** Serves only: 1 for the first serve of a service streak, 2 for the second… */
  sequence_position?: number;
}

const LAST_RESULTS = 5;

interface Running {
  tally: Tally;
  symbols: string[];
}

const fraction = (value: number) => rounded(value, 4);

function cumulative(kind: SequenceKind, tally: Tally): Cumulative {
  const c = tally.counts;
  const t = tally.total;
  switch (kind) {
    case "serve":
      return {
        total: t,
        efficiency: fraction(efficiency("service", tally)),
        ace_pct: fraction(ratio(c["double-plus"], t)),
        positive_pct: fraction(ratio(c.plus + c.slash, t)),
        kill_pct: 0,
      };
    case "reception":
      return {
        total: t,
        efficiency: fraction(efficiency("reception", tally)),
        ace_pct: 0,
        positive_pct: fraction(ratio(c["double-plus"] + c.plus, t)),
        kill_pct: 0,
      };
    case "attack":
    case "setter":
      return {
        total: t,
        efficiency: fraction(efficiency("attack", tally)),
        ace_pct: 0,
        positive_pct: 0,
        kill_pct: fraction(ratio(c["double-plus"], t)),
      };
  }
}

/** Per player of one side: the tally and the latest symbols, updated one touch at a time. */
class Players {
  private readonly byPlayer = new Map<string, Running>();

  add(team: Side, player: number, evaluation: Evaluation): { before: Tally; running: Running } {
    const key = `${team}:${player}`;
    const running = this.byPlayer.get(key) ?? { tally: emptyTally(), symbols: [] };
    this.byPlayer.set(key, running);
    const before: Tally = { total: running.tally.total, counts: { ...running.tally.counts } };
    count(running.tally, evaluation);
    running.symbols = [...running.symbols, EVALUATION_SYMBOL[evaluation]].slice(-LAST_RESULTS);
    return { before, running };
  }

  current(team: Side, player: number): Running {
    return this.byPlayer.get(`${team}:${player}`) ?? { tally: emptyTally(), symbols: [] };
  }
}

/** Up when the touch raised the player's running efficiency, down when it lowered it. */
function trend(kind: SequenceKind, before: Tally, after: Tally): SequenceEntry["trend_arrow"] {
  if (before.total === 0) return "";
  const was = cumulative(kind, before).efficiency;
  const now = cumulative(kind, after).efficiency;
  return now > was ? "up" : now < was ? "down" : "";
}

const SKILL_OF: Record<Exclude<SequenceKind, "setter">, ScoutActionRecord["skill"]> = {
  serve: "service",
  reception: "reception",
  attack: "attack",
};

function touchSequence(kind: Exclude<SequenceKind, "setter">, sets: ScoutSetTree[]): SequenceEntry[] {
  const players = new Players();
  const entries: SequenceEntry[] = [];
  for (const set of sets) {
    for (const point of set.points) {
      for (const action of point.actions) {
        if (action.skill !== SKILL_OF[kind]) continue;
        const { before, running } = players.add(action.team, action.player_number, action.result_action);
        entries.push({
          action_id: action.id,
          cumulative: cumulative(kind, running.tally),
          last_results: running.symbols,
          trend_arrow: trend(kind, before, running.tally),
        });
      }
    }
  }
  return entries;
}

interface Streak {
  team: Side;
  /** Null while the streak's server is not known. */
  player: number | null;
  position: number;
}

function continuesStreak(streak: Streak | null, team: Side, server: number | null): streak is Streak {
  return streak !== null && streak.team === team && (streak.player === null || server === null || streak.player === server);
}

/**
 * Which serve of a streak each rally's serve is. A streak is one server keeping the serve
 * through consecutive rallies of a set; a rally whose serve was not scouted keeps the streak of
 * its serving side going.
 */
function servePositions(sets: ScoutSetTree[]): Map<string, number> {
  const positions = new Map<string, number>();
  for (const set of sets) {
    let streak: Streak | null = null;
    for (const point of set.points) {
      const serve = point.actions.find((action) => action.skill === "service");
      const server = serve?.player_number ?? null;
      streak = continuesStreak(streak, point.serving_team, server)
        ? { team: point.serving_team, player: server ?? streak.player, position: streak.position + 1 }
        : { team: point.serving_team, player: server, position: 1 };
      if (serve) positions.set(serve.id, streak.position);
    }
  }
  return positions;
}

/**
 * A setter's record on reception attacks: a set as the third touch of the rally after a good
 * pass (#, + or !) starts it, and the side's next attack outside break-point phase counts for
 * that setter. The entry sits on the set and shows the figures after that attack.
 */
function setterSequence(sets: ScoutSetTree[]): SequenceEntry[] {
  const setters = new Players();
  const entries: SequenceEntry[] = [];
  const GOOD_PASS: Evaluation[] = ["double-plus", "plus", "exclamation"];
  for (const set of sets) {
    for (const point of set.points) {
      const goodPass: Record<Side, boolean> = { home: false, away: false };
      const pending: Partial<Record<Side, { setter: number; entry: SequenceEntry }>> = {};
      for (const action of point.actions) {
        const side = action.team;
        if (action.skill === "reception") {
          goodPass[side] = GOOD_PASS.includes(action.result_action);
        } else if (action.skill === "set" && action.action_index === 2 && goodPass[side]) {
          const running = setters.current(side, action.player_number);
          const entry: SequenceEntry = {
            action_id: action.id,
            cumulative: cumulative("setter", running.tally),
            last_results: running.symbols,
            trend_arrow: "",
          };
          entries.push(entry);
          pending[side] = { setter: action.player_number, entry };
        } else if (action.skill === "attack" && action.phase !== "BP" && pending[side]) {
          const { setter, entry } = pending[side]!;
          const { running } = setters.add(side, setter, action.result_action);
          entry.cumulative = cumulative("setter", running.tally);
          entry.last_results = running.symbols;
          entry.trend_arrow =
            action.result_action === "double-plus"
              ? "up"
              : action.result_action === "double-minus" || action.result_action === "slash"
                ? "down"
                : "";
          delete pending[side];
        }
      }
    }
  }
  return entries;
}

/** The running per-player figures of one kind through the whole match, one entry per touch. */
export function sequence(kind: SequenceKind, sets: ScoutSetTree[]): SequenceEntry[] {
  if (kind === "setter") return setterSequence(sets);
  const entries = touchSequence(kind, sets);
  if (kind === "serve") {
    const positions = servePositions(sets);
    for (const entry of entries) entry.sequence_position = positions.get(entry.action_id) ?? 1;
  }
  return entries;
}
