import type { Side } from "../model.js";
import type { Court } from "./court.js";
import type { Player } from "./options.js";
import type { Random } from "./random.js";
import {
  ATTACK_COMBINATIONS,
  type BallQuality,
  type Combination,
  type Hitter,
  OVERPASS_ATTACK,
  SETTER_CALLS,
  type Tempo,
} from "./tables.js";
import type { AttackPhase, EvaluationSymbol, Rally, Touch } from "./types.js";

/** After this many attacks in one rally the next one goes down, so a rally always ends. */
const LONGEST_RALLY_ATTACKS = 10;
const SUBZONES = ["A", "B", "C", "D"] as const;
/** Where a blocker meets an attack from each zone: the mirror image across the net. */
const BLOCK_ZONE: Record<number, number> = { 2: 4, 3: 3, 4: 2, 7: 2, 8: 3, 9: 4 };

export const other = (side: Side): Side => (side === "home" ? "away" : "home");

/** Each server keeps one serve all match: jump, jump-float or standing float. */
function serveTempo(player: Player): Tempo {
  return (["Q", "M", "M", "Q", "M", "H"] as const)[player.jersey % 6]!;
}

/**
 * Plays one rally: serve, reception, set and attack, then block, dig, set and attack again until a
 * kill, an error, an ace or a stuff block. `edge` tilts each team's attacking and serving a little,
 * which is how a set is steered towards its intended winner.
 */
export function playRally(
  courts: Record<Side, Court>,
  serving: Side,
  start: number,
  random: Random,
  edge: Record<Side, number>,
): Rally {
  const touches: Touch[] = [];
  const receiving = other(serving);
  let clock = start;
  const touch = (fields: Omit<Touch, "clock">) => touches.push({ ...fields, clock });
  const zone = () => random.pick([1, 5, 6, 7, 8, 9]);
  const subzone = () => random.pick(SUBZONES);
  const finish = (winner: Side): Rally => ({ serving, winner, touches });

  // Serve and reception.
  const server = courts[serving].server();
  const tempo = serveTempo(server);
  const serve = random.weighted<EvaluationSymbol>([
    ["#", 6 + 40 * edge[serving]],
    ["=", 11],
    ["+", 16 + 40 * edge[serving]],
    ["!", 14],
    ["-", 48],
    ["/", 5],
  ]);
  const serveFrom = random.weighted([[1, 6], [6, 2], [5, 2], [7, 1], [9, 1]] as const);
  const serveTo = zone();
  const serveSub = subzone();
  if (serve === "=") {
    touch({ team: serving, jersey: server.jersey, skill: "S", tempo, evaluation: "=", fromZone: serveFrom, special: random.pick(["N", "O", "L", "R"]) });
    return finish(receiving);
  }
  touch({ team: serving, jersey: server.jersey, skill: "S", tempo, evaluation: serve, fromZone: serveFrom, toZone: serveTo, subzone: serveSub });
  const receiver = pickReceiver(courts[receiving], random);
  const reception: EvaluationSymbol =
    serve === "#" ? "=" : serve === "/" ? "/" : serve === "+" ? "-" : serve === "!" ? "!" : random.chance(0.4) ? "#" : "+";
  touch({
    team: receiving,
    jersey: receiver.jersey,
    skill: "R",
    tempo,
    evaluation: reception,
    fromZone: serveFrom,
    toZone: serveTo,
    subzone: serveSub,
    extra: random.pick(["L", "R", "W", "M", "O"]),
  });
  if (reception === "=") return finish(serving);

  let team: Side = receiving;
  let quality: BallQuality = reception === "#" || reception === "+" ? "good" : reception === "!" ? "fair" : "poor";
  let fromReception = true;
  let firstContact: Player | null = receiver;
  let overpass = reception === "/";
  if (overpass) team = serving;

  for (let attacks = 0; ; attacks++) {
    const court = courts[team];
    const defending = other(team);
    const phase: AttackPhase = team === receiving ? (fromReception ? "r" : "s") : "p";

    // A ball too poor to attack goes back as a free ball, which the other side plays at ease.
    if (quality === "poor" && !overpass && random.chance(0.3)) {
      clock += random.int(3, 5);
      const catcher = pickDefender(courts[defending], defending === serving, random);
      const evaluation = random.weighted<EvaluationSymbol>([["#", 6], ["+", 3], ["-", 1]]);
      touch({ team: defending, jersey: catcher.jersey, skill: "F", tempo: "H", evaluation });
      team = defending;
      quality = evaluation === "-" ? "fair" : "good";
      fromReception = false;
      firstContact = catcher;
      continue;
    }

    let combination: Combination;
    let attacker: Player;
    let setBonus = 0;
    if (overpass) {
      combination = OVERPASS_ATTACK;
      attacker = random.pick(court.frontRow());
      clock += random.int(1, 2);
    } else {
      const setterDug = firstContact?.jersey === court.setter.jersey;
      const setter = setterDug ? backupSetter(court, team === serving, random) : court.setter;
      [combination, attacker] = chooseAttack(court, team === serving, quality, setter, setterDug, random);
      if (combination.hitter !== "setter") {
        const set = random.weighted<EvaluationSymbol>(
          quality === "good"
            ? [["#", 3], ["+", 6], ["!", 1], ["-", 0.5], ["=", 0.08]]
            : quality === "fair"
              ? [["#", 1], ["+", 5], ["!", 2], ["-", 2], ["=", 0.15]]
              : [["#", 0.3], ["+", 3], ["!", 2], ["-", 4], ["=", 0.3]],
        );
        clock += random.int(0, 1);
        touch({
          team,
          jersey: setter.jersey,
          skill: "E",
          tempo: combination.tempo,
          evaluation: set,
          combination: fromReception ? setterCall(combination, quality, random) : undefined,
          target: combination.target,
          toZone: quality === "good" ? random.pick([2, 3]) : random.pick([3, 4, 8, 9]),
          subzone: subzone(),
        });
        if (set === "=") return finish(defending);
        setBonus = set === "#" ? 0.08 : set === "-" ? -0.1 : set === "!" ? -0.04 : 0;
      }
      clock += attacks === 0 && fromReception ? random.int(3, 6) : random.int(1, 3);
    }

    const kill =
      (quality === "good" ? 0.48 : quality === "fair" ? 0.38 : 0.28) + setBonus + edge[team] + (overpass ? 0.25 : 0);
    const outcome: EvaluationSymbol =
      attacks >= LONGEST_RALLY_ATTACKS
        ? "#"
        : random.weighted<EvaluationSymbol>([
            ["#", kill],
            ["=", 0.09 - edge[team] / 2],
            ["/", 0.08],
            ["!", 0.07],
            ["-", 0.2],
            ["+", Math.max(0.05, 0.36 - kill)],
          ]);
    const blockers =
      combination.tempo === "Q" || combination.tempo === "N" ? random.weighted([[0, 2], [1, 5], [2, 2]] as const) : random.weighted([[1, 3], [2, 6], [3, 2]] as const);
    const tip = combination.tempo === "O" || random.chance(0.12);
    const landing = tip ? random.pick([2, 3, 4]) : random.pick([1, 5, 6, 7, 8, 9, 2, 4]);
    touch({
      team,
      jersey: attacker.jersey,
      skill: "A",
      tempo: combination.tempo,
      evaluation: outcome,
      combination: combination.code,
      fromZone: combination.zone,
      toZone: outcome === "=" ? undefined : landing,
      subzone: outcome === "=" || random.chance(0.4) ? undefined : subzone(),
      extra: tip ? "T" : random.chance(0.12) ? "P" : "H",
      blockers,
      special: outcome === "=" ? random.pick(["O", "N", "A"]) : undefined,
      attackPhase: phase,
    });
    overpass = false;

    const block = (evaluation: EvaluationSymbol) => {
      const blocker = pickBlocker(courts[defending], combination.zone, random);
      touch({
        team: defending,
        jersey: blocker.jersey,
        skill: "B",
        tempo: combination.tempo,
        evaluation,
        toZone: BLOCK_ZONE[combination.zone] ?? 3,
        blockers: Math.max(1, blockers),
      });
    };
    const dig = (side: Side, evaluation: EvaluationSymbol, kind: string): Player => {
      const digger = pickDefender(courts[side], side === serving, random);
      touch({
        team: side,
        jersey: digger.jersey,
        skill: "D",
        tempo: combination.tempo,
        evaluation,
        fromZone: combination.zone,
        toZone: landing,
        subzone: subzone(),
        extra: kind,
      });
      return digger;
    };

    switch (outcome) {
      case "#":
        if (blockers > 0 && random.chance(0.25)) block("=");
        else if (random.chance(0.3)) dig(defending, "=", tip ? "T" : "S");
        return finish(team);
      case "=":
        return finish(defending);
      case "/":
        block("#");
        return finish(defending);
      case "!": {
        // Blocked back and covered: the attacking side plays on.
        block("!");
        const cover = random.weighted<EvaluationSymbol>([["+", 3], ["!", 2], ["-", 2]]);
        firstContact = dig(team, cover, "C");
        quality = cover === "+" ? "good" : cover === "!" ? "fair" : "poor";
        break;
      }
      case "-": {
        if (blockers > 0 && random.chance(0.3)) block("+");
        const evaluation = random.weighted<EvaluationSymbol>([["#", 2], ["+", 5]]);
        firstContact = dig(defending, evaluation, "S");
        team = defending;
        quality = evaluation === "#" ? "good" : "fair";
        break;
      }
      default: {
        const evaluation = random.weighted<EvaluationSymbol>([["!", 4], ["-", 5]]);
        firstContact = dig(defending, evaluation, tip ? "T" : "S");
        team = defending;
        quality = evaluation === "!" ? "fair" : "poor";
      }
    }
    fromReception = false;
    clock += random.int(0, 1);
  }
}

function pickReceiver(court: Court, random: Random): Player {
  const candidates: [Player, number][] = [
    ...court.backRow(false).map((p): [Player, number] => [p, p.position === "libero" ? 3 : p.position === "outside" ? 2 : p.position === "opposite" ? 0.2 : 0]),
    ...court.frontRow().map((p): [Player, number] => [p, p.position === "outside" ? 1.5 : 0]),
  ];
  return random.weighted(candidates);
}

function pickDefender(court: Court, serving: boolean, random: Random): Player {
  return random.weighted<Player>([
    ...court.backRow(serving).map((p): [Player, number] => [p, p.position === "libero" ? 3 : 1]),
    ...court.frontRow().map((p): [Player, number] => [p, 0.4]),
  ]);
}

/** Who plays the second ball when the setter had to take the first. */
function backupSetter(court: Court, serving: boolean, random: Random): Player {
  const libero = court.backRow(serving).find((p) => p.position === "libero");
  return libero ?? random.pick([...court.frontRow(), ...court.backRow(serving)].filter((p) => p.position !== "setter"));
}

function pickBlocker(court: Court, attackZone: number, random: Random): Player {
  const front = court.frontRow();
  const at = BLOCK_ZONE[attackZone] ?? 3;
  // After the serve the middle blocks in 3, the outside in 4 and the setter or opposite in 2.
  const wanted = (p: Player) => (at === 3 ? p.position === "middle" : at === 4 ? p.position === "outside" : p.position === "opposite" || p.position === "setter");
  return random.chance(0.8) ? (front.find(wanted) ?? random.pick(front)) : random.pick(front);
}

function hitterFor(court: Court, serving: boolean, hitter: Hitter): Player | undefined {
  const front = court.frontRow();
  const back = court.backRow(serving);
  switch (hitter) {
    case "front-outside":
      return front.find((p) => p.position === "outside");
    case "front-middle":
      return front.find((p) => p.position === "middle");
    case "front-opposite":
      return front.find((p) => p.position === "opposite");
    case "back-outside":
      return back.find((p) => p.position === "outside");
    case "back-opposite":
      return back.find((p) => p.position === "opposite");
    case "setter":
      return front.find((p) => p.position === "setter");
  }
}

/**
 * The attack and its hitter. Nobody plays the ball twice in a row: whoever sets does not hit, and
 * a setter who took the first ball cannot tip the second.
 */
function chooseAttack(
  court: Court,
  serving: boolean,
  quality: BallQuality,
  setter: Player,
  setterDug: boolean,
  random: Random,
): [Combination, Player] {
  const options: [[Combination, Player], number][] = [];
  for (const combination of ATTACK_COMBINATIONS) {
    const hitter = hitterFor(court, serving, combination.hitter);
    if (!hitter) continue;
    const allowed = combination.hitter === "setter" ? !setterDug : hitter.jersey !== setter.jersey;
    if (allowed) options.push([[combination, hitter], combination.weight[quality]]);
  }
  return random.weighted(options);
}

/** The call the setter gave the middle before the pass: the quick that is set, else a decoy. */
function setterCall(combination: Combination, quality: BallQuality, random: Random): string {
  const quick = SETTER_CALLS.find((call) => call.quick === combination.code);
  if (quick) return quick.code;
  if (quality !== "good") return "KE";
  return random.pick(SETTER_CALLS.filter((call) => call.quick !== null)).code;
}
