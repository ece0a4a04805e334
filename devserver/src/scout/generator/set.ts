import type { Side } from "../model.js";
import { Court } from "./court.js";
import type { Team } from "./options.js";
import type { Random } from "./random.js";
import { other, playRally } from "./rally.js";
import type { CourtView, GeneratedSet, SetEvent } from "./types.js";

const TIMEOUTS_PER_SET = 2;
/** Replays before giving up on steering a set to its winner; each replay tilts the play further. */
const MAX_REPLAYS = 60;

export interface SetPlan {
  number: number;
  teams: Record<Side, Team>;
  firstServe: Side;
  /** Clock of the line-up, and of the first serve. */
  lineupClock: number;
  firstServeClock: number;
  winner: Side;
  /** How often an attack ends the rally, against the usual (1). */
  attackFinishing: number;
}

const view = (courts: Record<Side, Court>): CourtView => ({
  home: [...courts.home.zones],
  away: [...courts.away.zones],
  homeSetterZone: courts.home.setterZone(),
  awaySetterZone: courts.away.setterZone(),
});

function finished([home, away]: [number, number], target: number): boolean {
  return Math.max(home, away) >= target && Math.abs(home - away) >= 2;
}

/** The scores when the leader first reached each mark, as the [3SET] section records them. */
function partialScores(scores: [number, number][], marks: number[]): [number, number][] {
  return marks.flatMap((mark) => {
    const reached = scores.find(([home, away]) => Math.max(home, away) >= mark);
    return reached ? [reached] : [];
  });
}

/** Plays a set to 25 (15 in the fifth) with a two-point lead, replaying it until the planned team wins. */
export function playSet(plan: SetPlan, random: Random): GeneratedSet {
  const start: Record<Side, Court> = {
    home: Court.lineUp(plan.teams.home, random.int(1, 6), random, plan.number > 1),
    away: Court.lineUp(plan.teams.away, random.int(1, 6), random, plan.number > 1),
  };
  for (let replay = 0; replay < MAX_REPLAYS; replay++) {
    const edge: Record<Side, number> = { home: 0, away: 0 };
    edge[plan.winner] = 0.02 + 0.03 * replay;
    const courts = { home: start.home.fresh(), away: start.away.fresh() };
    const played = playOnce(plan, courts, edge, random);
    if (played.winner === plan.winner) return played;
  }
  throw new Error(`set ${plan.number} could not be steered to its winner`);
}

function playOnce(plan: SetPlan, courts: Record<Side, Court>, edge: Record<Side, number>, random: Random): GeneratedSet {
  const target = plan.number === 5 ? 15 : 25;
  const lineup = view(courts);
  const events: SetEvent[] = [];
  const score: [number, number] = [0, 0];
  const scores: [number, number][] = [];
  const timeoutsLeft: Record<Side, number> = { home: TIMEOUTS_PER_SET, away: TIMEOUTS_PER_SET };
  let serving = plan.firstServe;
  let clock = plan.firstServeClock;
  let run = { side: serving, points: 0 };

  while (!finished(score, target)) {
    const court = view(courts);
    const rally = playRally(courts, serving, clock, random, edge, plan.attackFinishing);
    clock = rally.touches.at(-1)!.clock + random.int(2, 6);
    score[rally.winner === "home" ? 0 : 1]++;
    scores.push([score[0], score[1]]);
    events.push({ kind: "rally", rally, score: [score[0], score[1]], clock, court });
    if (rally.winner !== serving) {
      courts[rally.winner].rotate();
      events.push({ kind: "rotation", team: rally.winner, clock, court: view(courts) });
      serving = rally.winner;
    }
    run = run.side === rally.winner ? { side: run.side, points: run.points + 1 } : { side: rally.winner, points: 1 };
    if (finished(score, target)) break;

    // The side on the wrong end of a run stops play to break it.
    const trailing = other(rally.winner);
    const late = Math.max(...score) >= target - 5;
    if (timeoutsLeft[trailing] > 0 && ((run.points >= 3 && random.chance(0.45)) || (late && run.points >= 2 && random.chance(0.15)))) {
      clock += random.int(3, 8);
      events.push({ kind: "timeout", team: trailing, clock, court: view(courts) });
      timeoutsLeft[trailing]--;
      clock += random.int(30, 40);
    }
    for (const side of ["home", "away"] as const) {
      // Coaches change players mostly in the second half of a set.
      const change = random.chance(Math.max(...score) >= target / 2 ? 0.05 : 0.01) ? courts[side].pickSubstitution(random) : null;
      if (change) {
        clock += random.int(3, 10);
        courts[side].substitute(change);
        events.push({ kind: "substitution", team: side, out: change.out, in: change.in, clock, court: view(courts) });
      }
    }
    // The technical time-outs at 8 and 16 (sets 1 to 4) stop play for a minute.
    const [won, lost] = rally.winner === "home" ? score : [score[1], score[0]];
    if (plan.number < 5 && (won === 8 || won === 16) && lost < won) clock += 60;
    clock += random.int(8, 20);
  }

  const endClock = clock;
  const startingZones = {
    home: new Map(lineup.home.map((jersey, index) => [jersey, index + 1])),
    away: new Map(lineup.away.map((jersey, index) => [jersey, index + 1])),
  };
  return {
    number: plan.number,
    startClock: plan.lineupClock,
    endClock,
    lineup,
    startingZones,
    entered: { home: new Set(courts.home.entered), away: new Set(courts.away.entered) },
    events,
    partials: partialScores(scores, plan.number === 5 ? [5, 10, 12] : [8, 16, 21]),
    score: [score[0], score[1]],
    winner: score[0] > score[1] ? "home" : "away",
    durationMinutes: Math.ceil((endClock - plan.firstServeClock) / 60),
  };
}
