import { createHash } from "node:crypto";
import { type DemoMatch, TEAM_SCOUT_NAMES } from "./matches.js";

/** The season before last, played in full, so analytics have a whole edition to work on. */
export const PAST_SEASON = { slug: "2023-2024", year: "2023-2024", start: "2023-10-07", end: "2024-05-19", isPublic: true } as const;

/** The league's clubs that season, strongest first: San Marino joined only later. */
const CLUBS = ["aurora-milano", "dolomiti-trento", "lago-como", "vesuvio-napoli", "faro-genova", "laguna-venezia"];

export interface Fixture {
  round: number;
  home: string;
  away: string;
}

/**
 * Every team meets every other once at home and once away (an even number of teams): the first
 * half by the circle method, one team fixed while the others turn; the second half the same
 * rounds again with the sides swapped. Sides alternate round by round as far as the method allows.
 */
export function doubleRoundRobin(teams: readonly string[]): Fixture[] {
  const n = teams.length;
  const [fixed, ...turning] = teams;
  const firstHalf: Fixture[] = [];
  for (let r = 0; r < n - 1; r++) {
    const order = [fixed!, ...turning.slice(r), ...turning.slice(0, r)];
    for (let i = 0; i < n / 2; i++) {
      const [a, b] = [order[i]!, order[n - 1 - i]!];
      const aAtHome = (i + r) % 2 === 0;
      firstHalf.push({ round: r + 1, home: aAtHome ? a : b, away: aAtHome ? b : a });
    }
  }
  const secondHalf = firstHalf.map((f) => ({ round: f.round + n - 1, home: f.away, away: f.home }));
  return [...firstHalf, ...secondHalf];
}

/** A number in [0, 1) that is the same for the same words on every reset. */
function draw(...words: string[]): number {
  return createHash("sha256").update(`rallyscope-season:${words.join(":")}`).digest().readUInt32BE(0) / 2 ** 32;
}

const HOUR = 60 * 60 * 1000;
/** Kick-offs of a round's three matches, in hours from its Saturday's midnight (UTC): two on Saturday, one on Sunday. */
const KICK_OFFS = [17, 18.5, 39.5];

function kickOff(round: number, slot: number): string {
  const saturday = Date.parse(`${PAST_SEASON.start}T00:00:00.000Z`) + (round - 1) * 7 * 24 * HOUR;
  return new Date(saturday + KICK_OFFS[slot]! * HOUR).toISOString();
}

/**
 * How a match went: the stronger club and the home side are favoured, and a close pairing goes to
 * four or five sets more often than a lopsided one.
 */
function result(slug: string, home: string, away: string): NonNullable<DemoMatch["result"]> {
  const gap = (CLUBS.indexOf(away) - CLUBS.indexOf(home)) / (CLUBS.length - 1);
  const homeWins = draw(slug, "winner") < 0.55 + 0.35 * gap;
  const margin = Math.abs(gap);
  const length = draw(slug, "sets");
  const sets = length < 0.35 + 0.3 * margin ? 3 : length < 0.8 + 0.05 * margin ? 4 : 5;
  return { sets, winner: homeWins ? "home" : "away" };
}

/** Now and then a coach starts the second setter. */
const secondSetterStarts = (slug: string, teams: string[]) => teams.filter((team) => draw(slug, "setter", team) < 0.2);

/** The season's 30 fixtures, each with a scout file from the league's video room. */
export function pastSeasonMatches(): DemoMatch[] {
  const slotInRound = new Map<number, number>();
  return doubleRoundRobin(CLUBS).map(({ round, home, away }) => {
    const slot = slotInRound.get(round) ?? 0;
    slotInRound.set(round, slot + 1);
    const slug = `2324-r${round}-${TEAM_SCOUT_NAMES[home]!.code}-${TEAM_SCOUT_NAMES[away]!.code}`.toLowerCase();
    return {
      slug,
      edition: PAST_SEASON.slug,
      round: `Round ${round}`,
      home,
      away,
      date: kickOff(round, slot),
      result: result(slug, home, away),
      scouts: [{ kind: "generated", by: "superadmin", scoutedBy: "Stefano Ricci", secondSetterStarts: secondSetterStarts(slug, [home, away]) }],
    };
  });
}
