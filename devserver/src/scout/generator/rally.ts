import type { Side } from "../model.js";
import type { Court } from "./court.js";
import type { Player } from "./options.js";
import type { Random } from "./random.js";
import { type BallQuality, type Combination, OVERPASS_ATTACK, SETTER_CALLS, type Tempo } from "./tables.js";
import { backupSetter, BLOCK_ZONE, chooseAttack, pickBlocker, pickDefender, pickReceiver } from "./touch-players.js";
import type { AttackPhase, EvaluationSymbol, Rally, Touch } from "./types.js";

// Every step draws from the one seeded source in a fixed order: reordering a draw changes every
// generated file after it.

/** After this many attacks in one rally the next one goes down, so a rally always ends. */
const LONGEST_RALLY_ATTACKS = 10;
const SUBZONES = ["A", "B", "C", "D"] as const;
type Subzone = (typeof SUBZONES)[number];

export const other = (side: Side): Side => (side === "home" ? "away" : "home");

/** What every step of one rally shares; the clock moves on as the ball does. */
interface RallyPlay {
  courts: Record<Side, Court>;
  serving: Side;
  random: Random;
  /** How much each team's attacking and serving is tilted, to steer a set towards its winner. */
  edge: Record<Side, number>;
  /** Scales the chance that an attack ends the rally (kill, error, stuff block); 1 plays as usual. */
  attackFinishing: number;
  touches: Touch[];
  clock: number;
}

/** The ball as a side is about to play it. */
interface Ball {
  team: Side;
  quality: BallQuality;
  /** Still the receiving side's first attack: the setter's call is written down and the approach takes longer. */
  fromReception: boolean;
  /** Who played the first touch, and so may not play the second. */
  firstContact: Player | null;
  /** The reception went straight over the net and the serving side hits it at once. */
  overpass: boolean;
}

/** A step either ends the rally with its winner or hands the ball on. */
type Next = { winner: Side } | { ball: Ball };

interface Serve {
  tempo: Tempo;
  evaluation: EvaluationSymbol;
  fromZone: number;
  toZone: number;
  subzone: Subzone;
}

/** How the attack was set up: the combination, its hitter, and how much the set helped. */
interface SetUp {
  combination: Combination;
  attacker: Player;
  setBonus: number;
}

interface Attack {
  combination: Combination;
  outcome: EvaluationSymbol;
  blockers: number;
  tip: boolean;
  landing: number;
}

function record(play: RallyPlay, fields: Omit<Touch, "clock">): void {
  play.touches.push({ ...fields, clock: play.clock });
}

const subzone = (random: Random): Subzone => random.pick(SUBZONES);

/**
 * Plays one rally: serve, reception, set and attack, then block, dig, set and attack again until a
 * kill, an error, an ace or a stuff block. `edge` tilts each team's attacking and serving a little,
 * which is how a set is steered towards its intended winner; `attackFinishing` below 1 makes attacks
 * end the rally less often, for long rallies.
 */
export function playRally(
  courts: Record<Side, Court>,
  serving: Side,
  start: number,
  random: Random,
  edge: Record<Side, number>,
  attackFinishing: number,
): Rally {
  const play: RallyPlay = { courts, serving, random, edge, attackFinishing, touches: [], clock: start };
  const finish = (winner: Side): Rally => ({ serving, winner, touches: play.touches });

  const served = serve(play);
  if (served.evaluation === "=") return finish(other(serving));
  let next = receive(play, served);

  for (let attacks = 0; "ball" in next; attacks++) {
    const { ball } = next;
    // A ball too poor to attack goes back as a free ball, which the other side plays at ease.
    if (ball.quality === "poor" && !ball.overpass && random.chance(0.3)) {
      next = freeBall(play, ball);
      continue;
    }
    const setUp = setBall(play, ball, attacks);
    if ("winner" in setUp) return finish(setUp.winner);
    next = defend(play, ball, attack(play, ball, setUp, attacks));
    if ("ball" in next) play.clock += random.int(0, 1);
  }
  return finish(next.winner);
}

/** Each server keeps one serve all match: jump, jump-float or standing float. */
function serveTempo(player: Player): Tempo {
  return (["Q", "M", "M", "Q", "M", "H"] as const)[player.jersey % 6]!;
}

function serve(play: RallyPlay): Serve {
  const { random, serving, edge } = play;
  const server = play.courts[serving].server();
  const tempo = serveTempo(server);
  const evaluation = random.weighted<EvaluationSymbol>([
    ["#", 6 + 40 * edge[serving]],
    ["=", 11],
    ["+", 16 + 40 * edge[serving]],
    ["!", 14],
    ["-", 48],
    ["/", 5],
  ]);
  const fromZone = random.weighted([[1, 6], [6, 2], [5, 2], [7, 1], [9, 1]] as const);
  const toZone = random.pick([1, 5, 6, 7, 8, 9]);
  const sub = subzone(random);
  if (evaluation === "=") {
    record(play, { team: serving, jersey: server.jersey, skill: "S", tempo, evaluation: "=", fromZone, special: random.pick(["N", "O", "L", "R"]) });
  } else {
    record(play, { team: serving, jersey: server.jersey, skill: "S", tempo, evaluation, fromZone, toZone, subzone: sub });
  }
  return { tempo, evaluation, fromZone, toZone, subzone: sub };
}

/** The reception mirrors the serve: an ace is a reception error, an overpass goes straight back. */
function receive(play: RallyPlay, served: Serve): Next {
  const { random, serving } = play;
  const receiving = other(serving);
  const receiver = pickReceiver(play.courts[receiving], random);
  const s = served.evaluation;
  const evaluation: EvaluationSymbol = s === "#" ? "=" : s === "/" ? "/" : s === "+" ? "-" : s === "!" ? "!" : random.chance(0.4) ? "#" : "+";
  record(play, {
    team: receiving,
    jersey: receiver.jersey,
    skill: "R",
    tempo: served.tempo,
    evaluation,
    fromZone: served.fromZone,
    toZone: served.toZone,
    subzone: served.subzone,
    extra: random.pick(["L", "R", "W", "M", "O"]),
  });
  if (evaluation === "=") return { winner: serving };
  const overpass = evaluation === "/";
  return {
    ball: {
      team: overpass ? serving : receiving,
      quality: evaluation === "#" || evaluation === "+" ? "good" : evaluation === "!" ? "fair" : "poor",
      fromReception: true,
      firstContact: receiver,
      overpass,
    },
  };
}

function freeBall(play: RallyPlay, ball: Ball): Next {
  const { random } = play;
  const defending = other(ball.team);
  play.clock += random.int(3, 5);
  const catcher = pickDefender(play.courts[defending], defending === play.serving, random);
  const evaluation = random.weighted<EvaluationSymbol>([["#", 6], ["+", 3], ["-", 1]]);
  record(play, { team: defending, jersey: catcher.jersey, skill: "F", tempo: "H", evaluation });
  return {
    ball: { team: defending, quality: evaluation === "-" ? "fair" : "good", fromReception: false, firstContact: catcher, overpass: false },
  };
}

/** How a set turns out, by the ball the setter got. */
const SET_EVALUATIONS: Record<BallQuality, [EvaluationSymbol, number][]> = {
  good: [["#", 3], ["+", 6], ["!", 1], ["-", 0.5], ["=", 0.08]],
  fair: [["#", 1], ["+", 5], ["!", 2], ["-", 2], ["=", 0.15]],
  poor: [["#", 0.3], ["+", 3], ["!", 2], ["-", 4], ["=", 0.3]],
};

/** The second touch: the setter (or whoever stands in) picks the attack; a setter's dump needs no set. */
function setBall(play: RallyPlay, ball: Ball, attacks: number): SetUp | { winner: Side } {
  const { random } = play;
  const court = play.courts[ball.team];
  if (ball.overpass) {
    const attacker = random.pick(court.frontRow());
    play.clock += random.int(1, 2);
    return { combination: OVERPASS_ATTACK, attacker, setBonus: 0 };
  }
  const serving = ball.team === play.serving;
  const setterDug = ball.firstContact?.jersey === court.setter.jersey;
  const setter = setterDug ? backupSetter(court, serving, random) : court.setter;
  const [combination, attacker] = chooseAttack(court, serving, ball.quality, setter, setterDug, random);
  let setBonus = 0;
  if (combination.hitter !== "setter") {
    const evaluation = random.weighted<EvaluationSymbol>(SET_EVALUATIONS[ball.quality]);
    play.clock += random.int(0, 1);
    record(play, {
      team: ball.team,
      jersey: setter.jersey,
      skill: "E",
      tempo: combination.tempo,
      evaluation,
      combination: ball.fromReception ? setterCall(combination, ball.quality, random) : undefined,
      target: combination.target,
      toZone: ball.quality === "good" ? random.pick([2, 3]) : random.pick([3, 4, 8, 9]),
      subzone: subzone(random),
    });
    if (evaluation === "=") return { winner: other(ball.team) };
    setBonus = evaluation === "#" ? 0.08 : evaluation === "-" ? -0.1 : evaluation === "!" ? -0.04 : 0;
  }
  play.clock += attacks === 0 && ball.fromReception ? random.int(3, 6) : random.int(1, 3);
  return { combination, attacker, setBonus };
}

/** The call the setter gave the middle before the pass: the quick that is set, else a decoy. */
function setterCall(combination: Combination, quality: BallQuality, random: Random): string {
  const quick = SETTER_CALLS.find((call) => call.quick === combination.code);
  if (quick) return quick.code;
  if (quality !== "good") return "KE";
  return random.pick(SETTER_CALLS.filter((call) => call.quick !== null)).code;
}

function attack(play: RallyPlay, ball: Ball, setUp: SetUp, attacks: number): Attack {
  const { random, edge, attackFinishing: finishing } = play;
  const { team, quality } = ball;
  const { combination } = setUp;
  const phase: AttackPhase = team !== play.serving ? (ball.fromReception ? "r" : "s") : "p";
  const kill = (quality === "good" ? 0.48 : quality === "fair" ? 0.38 : 0.28) + setUp.setBonus + edge[team] + (ball.overpass ? 0.25 : 0);
  const outcome: EvaluationSymbol =
    attacks >= LONGEST_RALLY_ATTACKS
      ? "#"
      : random.weighted<EvaluationSymbol>([
          ["#", kill * finishing],
          ["=", (0.09 - edge[team] / 2) * finishing],
          ["/", 0.08 * finishing],
          ["!", 0.07],
          ["-", 0.2],
          ["+", Math.max(0.05, 0.36 - kill)],
        ]);
  const blockers =
    combination.tempo === "Q" || combination.tempo === "N" ? random.weighted([[0, 2], [1, 5], [2, 2]] as const) : random.weighted([[1, 3], [2, 6], [3, 2]] as const);
  const tip = combination.tempo === "O" || random.chance(0.12);
  const landing = tip ? random.pick([2, 3, 4]) : random.pick([1, 5, 6, 7, 8, 9, 2, 4]);
  record(play, {
    team,
    jersey: setUp.attacker.jersey,
    skill: "A",
    tempo: combination.tempo,
    evaluation: outcome,
    combination: combination.code,
    fromZone: combination.zone,
    toZone: outcome === "=" ? undefined : landing,
    subzone: outcome === "=" || random.chance(0.4) ? undefined : subzone(random),
    extra: tip ? "T" : random.chance(0.12) ? "P" : "H",
    blockers,
    special: outcome === "=" ? random.pick(["O", "N", "A"]) : undefined,
    attackPhase: phase,
  });
  return { combination, outcome, blockers, tip, landing };
}

/** What follows an attack: the block and the dig, and who plays the ball on if the rally goes on. */
function defend(play: RallyPlay, ball: Ball, attack: Attack): Next {
  const { random } = play;
  const { team } = ball;
  const defending = other(team);
  const onward = (side: Side, quality: BallQuality, firstContact: Player): Next => ({
    ball: { team: side, quality, fromReception: false, firstContact, overpass: false },
  });
  switch (attack.outcome) {
    case "#":
      if (attack.blockers > 0 && random.chance(0.25)) block(play, defending, attack, "=");
      else if (random.chance(0.3)) dig(play, defending, attack, "=", attack.tip ? "T" : "S");
      return { winner: team };
    case "=":
      return { winner: defending };
    case "/":
      block(play, defending, attack, "#");
      return { winner: defending };
    case "!": {
      // Blocked back and covered: the attacking side plays on.
      block(play, defending, attack, "!");
      const cover = random.weighted<EvaluationSymbol>([["+", 3], ["!", 2], ["-", 2]]);
      const coverer = dig(play, team, attack, cover, "C");
      return onward(team, cover === "+" ? "good" : cover === "!" ? "fair" : "poor", coverer);
    }
    case "-": {
      if (attack.blockers > 0 && random.chance(0.3)) block(play, defending, attack, "+");
      const evaluation = random.weighted<EvaluationSymbol>([["#", 2], ["+", 5]]);
      const digger = dig(play, defending, attack, evaluation, "S");
      return onward(defending, evaluation === "#" ? "good" : "fair", digger);
    }
    default: {
      const evaluation = random.weighted<EvaluationSymbol>([["!", 4], ["-", 5]]);
      const digger = dig(play, defending, attack, evaluation, attack.tip ? "T" : "S");
      return onward(defending, evaluation === "!" ? "fair" : "poor", digger);
    }
  }
}

function block(play: RallyPlay, side: Side, attack: Attack, evaluation: EvaluationSymbol): void {
  const blocker = pickBlocker(play.courts[side], attack.combination.zone, play.random);
  record(play, {
    team: side,
    jersey: blocker.jersey,
    skill: "B",
    tempo: attack.combination.tempo,
    evaluation,
    toZone: BLOCK_ZONE[attack.combination.zone] ?? 3,
    blockers: Math.max(1, attack.blockers),
  });
}

function dig(play: RallyPlay, side: Side, attack: Attack, evaluation: EvaluationSymbol, kind: string): Player {
  const digger = pickDefender(play.courts[side], side === play.serving, play.random);
  record(play, {
    team: side,
    jersey: digger.jersey,
    skill: "D",
    tempo: attack.combination.tempo,
    evaluation,
    fromZone: attack.combination.zone,
    toZone: attack.landing,
    subzone: subzone(play.random),
    extra: kind,
  });
  return digger;
}
