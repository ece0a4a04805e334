/**
 * The attack combinations and setter calls this generator's files declare (their [3ATTACKCOMBINATION]
 * and [3SETTERCALL] sections), with what the simulation needs to know about each: who hits it and
 * how likely it is for a given quality of ball.
 */

/** DataVolley's type letters: high, medium, quick, tense, super, fast, other. */
export type Tempo = "H" | "M" | "Q" | "T" | "U" | "N" | "O";
/** Where the set goes: front, back, centre, pipe, setter; "-" for balls not set. */
export type Target = "F" | "B" | "C" | "P" | "S" | "-";
/** Who attacks a combination, by the places players take after the serve. */
export type Hitter = "front-outside" | "front-middle" | "front-opposite" | "back-outside" | "back-opposite" | "setter";
/** How good the ball the setter gets is. */
export type BallQuality = "good" | "fair" | "poor";

export interface Combination {
  code: string;
  zone: number;
  side: "L" | "R" | "C";
  tempo: Tempo;
  description: string;
  target: Target;
  hitter: Hitter;
  /** Relative likelihood for a good, fair and poor ball. */
  weight: Record<BallQuality, number>;
  /** Court drawing: colour (BGR) and the attack's start point on DataVolley's grid. */
  colour: number;
  grid: string;
}

const QUICK = 16711680;
const HIGH = 255;

function combination(
  code: string,
  zone: number,
  side: Combination["side"],
  tempo: Tempo,
  description: string,
  target: Target,
  hitter: Hitter,
  [good, fair, poor]: [number, number, number],
  grid: string,
): Combination {
  const colour = tempo === "H" ? HIGH : tempo === "O" ? 0 : QUICK;
  return { code, zone, side, tempo, description, target, hitter, weight: { good, fair, poor }, colour, grid };
}

export const ATTACK_COMBINATIONS: readonly Combination[] = [
  combination("X1", 3, "R", "Q", "Quick in front of the setter", "C", "front-middle", [10, 3, 0], "4956"),
  combination("X2", 2, "L", "Q", "Quick behind the setter", "C", "front-middle", [4, 1, 0], "4868"),
  combination("X7", 4, "R", "Q", "Seven: quick away from the setter", "C", "front-middle", [5, 1, 0], "4932"),
  combination("XM", 3, "C", "Q", "Quick in 3", "C", "front-middle", [4, 2, 0], "4949"),
  combination("CB", 2, "L", "N", "Slide next to the setter", "C", "front-middle", [3, 1, 0], "4970"),
  combination("X5", 4, "R", "T", "Shoot in 4", "F", "front-outside", [22, 14, 3], "4912"),
  combination("V5", 4, "R", "H", "High set in 4", "F", "front-outside", [6, 16, 30], "4912"),
  combination("X6", 2, "L", "T", "Shoot in 2", "B", "front-opposite", [14, 9, 2], "4988"),
  combination("V6", 2, "L", "H", "High set in 2", "B", "front-opposite", [4, 10, 20], "4988"),
  combination("XP", 8, "C", "M", "Pipe", "P", "back-outside", [8, 5, 1], "4150"),
  combination("VP", 8, "C", "H", "High pipe", "P", "back-outside", [1, 3, 6], "4150"),
  combination("X8", 9, "C", "T", "Shoot in 1", "B", "back-opposite", [6, 4, 1], "4186"),
  combination("V8", 9, "C", "H", "High set in 1", "B", "back-opposite", [2, 5, 12], "4186"),
  combination("PP", 3, "L", "O", "Setter tip", "S", "setter", [2, 1, 0], "4964"),
];

/** Attacking an overpass or a free ball straight away, without a set. */
export const OVERPASS_ATTACK = combination("PR", 3, "C", "O", "Attack on opponent freeball", "-", "front-middle", [0, 0, 0], "4949");

export const ALL_COMBINATIONS: readonly Combination[] = [...ATTACK_COMBINATIONS, OVERPASS_ATTACK];

export interface SetterCall {
  code: string;
  description: string;
  /** The quick the middle runs for this call, or null when there is none. */
  quick: string | null;
  grid: [string, string, string];
}

export const SETTER_CALLS: readonly SetterCall[] = [
  { code: "K1", description: "Front quick", quick: "X1", grid: ["3949", "4454", "4958"] },
  { code: "K2", description: "Back quick", quick: "X2", grid: ["3864", "4278", "4974"] },
  { code: "K7", description: "Seven", quick: "X7", grid: ["3923", "4426", "4930"] },
  { code: "KC", description: "Quick in 3", quick: "XM", grid: ["3849", "4449", "5049"] },
  { code: "KS", description: "Slide", quick: "CB", grid: ["3870", "4380", "4970"] },
  { code: "KE", description: "No first tempo", quick: null, grid: ["0000", "0000", "0000"] },
];

/**
 * Which evaluations end a rally, eight places per skill in DataVolley's order S R A B D E F: "="
 * loses it, "/" loses it too (a blocked attack, a block invasion) and "#" wins it. `endsRally`
 * below is the same rule in code.
 */
export const WINNING_SYMBOLS = "=~~~#~~~=~~~~~~~=/~~#~~~=/~~#~~~=~~~~~~~=~~~~~~~=~~~~~~~";

/** Whether a touch of this skill and evaluation wins or loses the rally for its team. */
export function endsRally(skill: string, evaluation: string): "wins" | "loses" | null {
  if (evaluation === "=") return "loses";
  if (evaluation === "/" && (skill === "A" || skill === "B")) return "loses";
  if (evaluation === "#" && (skill === "S" || skill === "A" || skill === "B")) return "wins";
  return null;
}
