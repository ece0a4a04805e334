import type { Side } from "../model.js";
import { readClock } from "./clock.js";
import { firstUnencodable } from "./windows-1252.js";

export type Position = "setter" | "opposite" | "outside" | "middle" | "libero";

export interface RosterPlayer {
  jersey: number;
  firstName: string;
  lastName: string;
  position: Position;
  /** The player's id in the scouting program's database; defaults to team code and jersey. */
  externalId?: string;
}

export interface TeamOptions {
  name: string;
  /** The scouting program's team code, e.g. "VER". */
  code: string;
  coach: string;
  assistant?: string;
  /** At least one setter and opposite and two outsides and middles; liberos are optional. */
  roster: RosterPlayer[];
  /** Jersey of the setter who starts every set; default the first setter of the roster. */
  startingSetter?: number;
}

export interface MatchOptions {
  /** Same seed and options, same match, byte for byte. */
  seed: number | string;
  home: TeamOptions;
  away: TeamOptions;
  /** "YYYY-MM-DD". */
  date: string;
  /** Scheduled start, "HH:MM" or "HH:MM:SS"; default "20:30:00". */
  time?: string;
  competition?: string;
  /** Round or stage, e.g. "Regular season - Round 7". */
  phase?: string;
  /** Default: "YYYY/YYYY" of the season the date falls in (seasons turn in July). */
  season?: string;
  venue?: string;
  city?: string;
  referees?: string[];
  /** Sets played, 3 to 5; default chosen by the seed. */
  sets?: number;
  /** Match winner; default chosen by the seed. */
  winner?: Side;
  /** The scout's name or club, written as the file's author. */
  scoutedBy?: string;
  /** Clock of the first line-up; default the scheduled start. */
  startClock?: string;
  /** Name of the match video the file refers to. */
  videoFileName?: string;
  /** Clock shown at second 0 of the video; lines before it carry no video time. */
  videoStartClock?: string;
  /** Rallies where attacks are dug far more often than they end the point; default false. */
  longRallies?: boolean;
}

export interface Player extends Required<RosterPlayer> {
  team: Side;
}

export interface Team {
  name: string;
  code: string;
  coach: string;
  assistant: string;
  players: Player[];
  /** Jersey of the setter who starts every set. */
  startingSetter: number;
}

export interface MatchSettings {
  seed: string;
  home: Team;
  away: Team;
  date: { year: number; month: number; day: number };
  /** Seconds since midnight. */
  time: number;
  competition: string;
  phase: string;
  season: string;
  venue: string;
  city: string;
  referees: string[];
  sets: number | null;
  winner: Side | null;
  scoutedBy: string;
  startClock: number;
  video: { fileName: string; startClock: number } | null;
  /** Share of the usual kills, attack errors and stuff blocks an attack ends with: 1, or less for long rallies. */
  attackFinishing: number;
}

export class MatchOptionsError extends Error {}

/** With long rallies an attack ends the point about a seventh as often as usual, so most rallies see several exchanges. */
const LONG_RALLY_FINISHING = 0.15;

const POSITIONS: readonly Position[] = ["setter", "opposite", "outside", "middle", "libero"];
const NEEDED: [Position, number][] = [
  ["setter", 1],
  ["opposite", 1],
  ["outside", 2],
  ["middle", 2],
];

/** Text that goes into a field of the file: no field separators, line breaks or foreign letters. */
function text(value: string | undefined, what: string): string {
  const result = (value ?? "").trim();
  if (/[;\r\n]/.test(result)) throw new MatchOptionsError(`${what} must not contain ";" or line breaks`);
  const foreign = firstUnencodable(result);
  if (foreign !== null) throw new MatchOptionsError(`${what} has "${foreign}", which Windows-1252 cannot hold`);
  return result;
}

function clock(value: string, what: string): number {
  const seconds = readClock(value);
  if (seconds === null) throw new MatchOptionsError(`${what} must be a time of day like 20:30:00, not "${value}"`);
  return seconds;
}

function team(options: TeamOptions, side: Side): Team {
  const what = `${side} team`;
  const code = text(options.code, `${what} code`);
  if (code === "") throw new MatchOptionsError(`${what} needs a code`);
  const name = text(options.name, `${what} name`);
  if (name === "") throw new MatchOptionsError(`${what} needs a name`);
  const seen = new Set<number>();
  const players = options.roster.map((player): Player => {
    if (!Number.isInteger(player.jersey) || player.jersey < 0 || player.jersey > 99) {
      throw new MatchOptionsError(`${what}: jersey ${player.jersey} is not a number from 0 to 99`);
    }
    if (seen.has(player.jersey)) throw new MatchOptionsError(`${what}: jersey ${player.jersey} appears twice`);
    seen.add(player.jersey);
    if (!POSITIONS.includes(player.position)) {
      throw new MatchOptionsError(`${what}: jersey ${player.jersey} has no known position ("${player.position}")`);
    }
    return {
      team: side,
      jersey: player.jersey,
      firstName: text(player.firstName, `${what} player ${player.jersey}`),
      lastName: text(player.lastName, `${what} player ${player.jersey}`),
      position: player.position,
      externalId: text(player.externalId ?? `${code}${String(player.jersey).padStart(2, "0")}`, `${what} player id`),
    };
  });
  for (const [position, count] of NEEDED) {
    if (players.filter((p) => p.position === position).length < count) {
      throw new MatchOptionsError(`${what} needs at least ${count} ${position}${count > 1 ? "s" : ""}`);
    }
  }
  const setters = players.filter((p) => p.position === "setter").map((p) => p.jersey);
  const startingSetter = options.startingSetter ?? setters[0]!;
  if (!setters.includes(startingSetter)) {
    throw new MatchOptionsError(`${what}: the starting setter ${startingSetter} is not a setter of the roster`);
  }
  return {
    name,
    code,
    coach: text(options.coach, `${what} coach`),
    assistant: text(options.assistant, `${what} assistant`),
    players,
    startingSetter,
  };
}

function matchDate(value: string): MatchSettings["date"] {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(value);
  const parsed = match ? new Date(Date.UTC(Number(match[1]), Number(match[2]) - 1, Number(match[3]))) : null;
  if (!match || !parsed || parsed.getUTCDate() !== Number(match[3])) {
    throw new MatchOptionsError(`date must be a day like 2025-03-01, not "${value}"`);
  }
  return { year: Number(match[1]), month: Number(match[2]), day: Number(match[3]) };
}

/** Checks the options and fills in the defaults; a bad option throws a MatchOptionsError. */
export function settle(options: MatchOptions): MatchSettings {
  const home = team(options.home, "home");
  const away = team(options.away, "away");
  if (home.code === away.code) throw new MatchOptionsError("the two teams need different codes");
  const date = matchDate(options.date);
  const time = clock(options.time ?? "20:30:00", "time");
  if (options.sets !== undefined && !(Number.isInteger(options.sets) && options.sets >= 3 && options.sets <= 5)) {
    throw new MatchOptionsError(`sets must be 3, 4 or 5, not ${options.sets}`);
  }
  if (options.winner !== undefined && options.winner !== "home" && options.winner !== "away") {
    throw new MatchOptionsError(`winner must be "home" or "away"`);
  }
  if ((options.videoFileName === undefined) !== (options.videoStartClock === undefined)) {
    throw new MatchOptionsError("videoFileName and videoStartClock go together");
  }
  const startYear = date.month >= 7 ? date.year : date.year - 1;
  return {
    seed: String(options.seed),
    home,
    away,
    date,
    time,
    competition: text(options.competition, "competition"),
    phase: text(options.phase, "phase"),
    season: text(options.season ?? `${startYear}/${startYear + 1}`, "season"),
    venue: text(options.venue, "venue"),
    city: text(options.city, "city"),
    referees: (options.referees ?? []).map((name) => text(name, "referee")),
    sets: options.sets ?? null,
    winner: options.winner ?? null,
    scoutedBy: text(options.scoutedBy, "scoutedBy"),
    startClock: options.startClock === undefined ? time : clock(options.startClock, "startClock"),
    video:
      options.videoFileName === undefined
        ? null
        : {
            fileName: text(options.videoFileName, "videoFileName"),
            startClock: clock(options.videoStartClock!, "videoStartClock"),
          },
    attackFinishing: options.longRallies === true ? LONG_RALLY_FINISHING : 1,
  };
}
