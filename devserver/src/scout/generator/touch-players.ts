import type { Court } from "./court.js";
import type { Player } from "./options.js";
import type { Random } from "./random.js";
import { ATTACK_COMBINATIONS, type BallQuality, type Combination, type Hitter } from "./tables.js";

// Who plays each touch of a rally, as a coach would expect to see it.

/** Where a blocker meets an attack from each zone: the mirror image across the net. */
export const BLOCK_ZONE: Record<number, number> = { 2: 4, 3: 3, 4: 2, 7: 2, 8: 3, 9: 4 };

export function pickReceiver(court: Court, random: Random): Player {
  const candidates: [Player, number][] = [
    ...court.backRow(false).map((p): [Player, number] => [p, p.position === "libero" ? 3 : p.position === "outside" ? 2 : p.position === "opposite" ? 0.2 : 0]),
    ...court.frontRow().map((p): [Player, number] => [p, p.position === "outside" ? 1.5 : 0]),
  ];
  return random.weighted(candidates);
}

export function pickDefender(court: Court, serving: boolean, random: Random): Player {
  return random.weighted<Player>([
    ...court.backRow(serving).map((p): [Player, number] => [p, p.position === "libero" ? 3 : 1]),
    ...court.frontRow().map((p): [Player, number] => [p, 0.4]),
  ]);
}

/** Who plays the second ball when the setter had to take the first. */
export function backupSetter(court: Court, serving: boolean, random: Random): Player {
  const libero = court.backRow(serving).find((p) => p.position === "libero");
  return libero ?? random.pick([...court.frontRow(), ...court.backRow(serving)].filter((p) => p.position !== "setter"));
}

export function pickBlocker(court: Court, attackZone: number, random: Random): Player {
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
export function chooseAttack(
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
