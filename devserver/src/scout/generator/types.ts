import type { Side } from "../model.js";
import type { MatchSettings } from "./options.js";
import type { Tempo, Target } from "./tables.js";

export type SkillLetter = "S" | "R" | "E" | "A" | "B" | "D" | "F";
export type EvaluationSymbol = "#" | "+" | "!" | "-" | "/" | "=";
/** DataVolley's attack phase: after reception, transition of the receiving team, of the serving team. */
export type AttackPhase = "r" | "s" | "p";

/** One touch of the ball, as the scout codes it. */
export interface Touch {
  team: Side;
  jersey: number;
  skill: SkillLetter;
  tempo: Tempo;
  evaluation: EvaluationSymbol;
  /** Attack combination (attacks) or setter call (sets). */
  combination?: string;
  /** Where a set goes. */
  target?: Target;
  fromZone?: number;
  toZone?: number;
  subzone?: "A" | "B" | "C" | "D";
  /** Hit type of an attack (H hard, P soft, T tip), body part of a reception, kind of dig. */
  extra?: string;
  blockers?: number;
  /** How an error happened: O out, N net, A antenna, L and R out to the side. */
  special?: string;
  attackPhase?: AttackPhase;
  /** Scout clock, seconds since midnight. */
  clock: number;
}

export interface Rally {
  serving: Side;
  winner: Side;
  touches: Touch[];
}

/** Where both teams stand: jerseys in zones 1–6 and the setters' zones. */
export interface CourtView {
  home: number[];
  away: number[];
  homeSetterZone: number;
  awaySetterZone: number;
}

/** What happens in a set, in the order the scout records it. */
export type SetEvent =
  | { kind: "rally"; rally: Rally; score: [number, number]; clock: number; court: CourtView }
  /** The team that won serve back moves on one zone. */
  | { kind: "rotation"; team: Side; clock: number; court: CourtView }
  | { kind: "timeout"; team: Side; clock: number; court: CourtView }
  | { kind: "substitution"; team: Side; out: number; in: number; clock: number; court: CourtView };

export interface GeneratedSet {
  number: number;
  startClock: number;
  endClock: number;
  /** Line-up at the first serve. */
  lineup: CourtView;
  /** Starting zone of each starter, and everyone else who came on (liberos included). */
  startingZones: Record<Side, Map<number, number>>;
  entered: Record<Side, Set<number>>;
  events: SetEvent[];
  /** Scores when the leader first reached 8, 16 and 21 (5, 10 and 12 in a fifth set). */
  partials: [number, number][];
  score: [number, number];
  winner: Side;
  durationMinutes: number;
}

export interface GeneratedMatch {
  settings: MatchSettings;
  sets: GeneratedSet[];
  setsWon: { home: number; away: number };
  winner: Side;
  /** Clock of the last rally's point. */
  endClock: number;
}
