import type { Side } from "../model.js";
import { type MatchOptions, settle } from "./options.js";
import { createRandom } from "./random.js";
import { other } from "./rally.js";
import { playSet } from "./set.js";
import type { GeneratedMatch, GeneratedSet } from "./types.js";

/**
 * Simulates a whole match rally by rally. The same options and seed give the same match; options
 * that cannot make a valid file throw a MatchOptionsError.
 */
export function generateMatch(options: MatchOptions): GeneratedMatch {
  const settings = settle(options);
  const random = createRandom(settings.seed);
  const count = settings.sets ?? random.weighted([[3, 4], [4, 4], [5, 2]] as const);
  const winner: Side = settings.winner ?? random.pick(["home", "away"] as const);
  // The loser's sets fall anywhere before the last, which the winner always takes.
  const loserSets = new Set<number>();
  while (loserSets.size < count - 3) loserSets.add(random.int(1, count - 1));

  const teams = { home: settings.home, away: settings.away };
  const sets: GeneratedSet[] = [];
  const toss: Side = random.pick(["home", "away"] as const);
  let lineupClock = settings.startClock;
  for (let number = 1; number <= count; number++) {
    const firstServe: Side = number === 5 ? random.pick(["home", "away"] as const) : number % 2 === 1 ? toss : other(toss);
    const firstServeClock = lineupClock + random.int(30, 120);
    const set = playSet(
      {
        number,
        teams,
        firstServe,
        lineupClock,
        firstServeClock,
        winner: loserSets.has(number) ? other(winner) : winner,
        attackFinishing: settings.attackFinishing,
      },
      random,
    );
    sets.push(set);
    lineupClock = set.endClock + random.int(60, 120);
  }
  const won = (side: Side) => sets.filter((set) => set.winner === side).length;
  return { settings, sets, setsWon: { home: won("home"), away: won("away") }, winner, endClock: sets.at(-1)!.endClock };
}
