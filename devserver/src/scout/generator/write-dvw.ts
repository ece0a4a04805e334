import type { Side } from "../model.js";
import { formatClock } from "./clock.js";
import type { MatchSettings, Player, Position } from "./options.js";
import { ScoutWriter } from "./scout-lines.js";
import { ALL_COMBINATIONS, SETTER_CALLS, WINNING_SYMBOLS } from "./tables.js";
import type { GeneratedMatch, GeneratedSet } from "./types.js";
import { encodeWindows1252 } from "./windows-1252.js";

/** DataVolley's role numbers in the players' tables. */
const ROLE: Record<Position, number> = { libero: 1, outside: 2, opposite: 3, middle: 4, setter: 5 };
/** Team colours (BGR) as the scouting program stores them. */
const COLOUR: Record<Side, number> = { home: 16711680, away: 255 };

function fileDate({ year, month, day }: MatchSettings["date"]): string {
  return `${String(month).padStart(2, "0")}/${String(day).padStart(2, "0")}/${year}`;
}

/** "8 -5": the home score takes two places, as in the scouting program's own files. */
const partial = ([home, away]: [number, number]) => `${String(home).padEnd(2)}-${away}`;

function setLine(set: GeneratedSet | undefined): string {
  if (!set) return "True;;;;;;";
  const partials = [0, 1, 2].map((i) => (set.partials[i] ? partial(set.partials[i]) : ""));
  return `True;${partials.join(";")};${partial(set.score)};${set.durationMinutes};`;
}

function playerLines(match: GeneratedMatch, side: Side, firstIndex: number): string[] {
  const team = match.settings[side];
  const zone = (player: Player, set: GeneratedSet | undefined) => {
    if (!set) return "";
    const start = set.startingZones[side].get(player.jersey);
    if (start !== undefined) return String(start);
    return set.entered[side].has(player.jersey) ? "*" : "";
  };
  return team.players.map((player, i) =>
    [
      side === "home" ? 0 : 1,
      player.jersey,
      firstIndex + i,
      ...[0, 1, 2, 3, 4].map((s) => zone(player, match.sets[s])),
      player.externalId,
      player.lastName,
      player.firstName,
      "",
      player.position === "libero" ? "L" : "",
      ROLE[player.position],
      "False",
      player.externalId,
      "",
      "",
    ].join(";"),
  );
}

/** The match as a DataVolley scout file: Windows-1252 text with CRLF line ends. */
export function writeDvw(match: GeneratedMatch): Buffer {
  const s = match.settings;
  const stamp = `${fileDate(s.date)} ${formatClock(match.endClock + 600)}`;
  const scout = new ScoutWriter(s.video);
  for (const set of match.sets) scout.set(set);

  const lines = [
    "[3DATAVOLLEYSCOUT]",
    "FILEFORMAT: 2.0",
    `GENERATOR-DAY: ${stamp}`,
    "GENERATOR-IDP: DVW",
    "GENERATOR-PRG: Rallyscope demo scout",
    "GENERATOR-REL: 1.0",
    "GENERATOR-VER: ",
    `GENERATOR-NAM: ${s.scoutedBy}`,
    `LASTCHANGE-DAY: ${stamp}`,
    "LASTCHANGE-IDP: DVW",
    "LASTCHANGE-PRG: Rallyscope demo scout",
    "LASTCHANGE-REL: 1.0",
    "LASTCHANGE-VER: ",
    `LASTCHANGE-NAM: ${s.scoutedBy}`,
    "[3MATCH]",
    `${fileDate(s.date)};${formatClock(s.time)};${s.season};${s.competition};${s.phase};;;;1;1;Z;0;`,
    ";;;;;;;;",
    "[3TEAMS]",
    ...(["home", "away"] as const).map((side) => {
      const team = s[side];
      return `${team.code};${team.name};${match.setsWon[side]};${team.coach};${team.assistant};${COLOUR[side]};`;
    }),
    "[3MORE]",
    `${s.referees.join(", ")};;;${s.city};${s.venue};${s.scoutedBy};`,
    ";0;0;",
    "[3COMMENTS]",
    "[3SET]",
    ...[0, 1, 2, 3, 4].map((i) => setLine(match.sets[i])),
    "[3PLAYERS-H]",
    ...playerLines(match, "home", 1),
    "[3PLAYERS-V]",
    ...playerLines(match, "away", s.home.players.length + 1),
    "[3ATTACKCOMBINATION]",
    ...ALL_COMBINATIONS.map(
      (c) => `${c.code};${c.zone};${c.side};${c.tempo};${c.description};;${c.colour};${c.grid};${c.target};${c.zone >= 7 ? 1 : ""};`,
    ),
    "[3SETTERCALL]",
    ...SETTER_CALLS.map((call) => `${call.code};;${call.description};;16711680;${call.grid.join(";")};;;`),
    "[3WINNINGSYMBOLS]",
    WINNING_SYMBOLS,
    "[3RESERVE]",
    "[3VIDEO]",
    ...(s.video ? [`Camera0=${s.video.fileName}`] : []),
    "[3SCOUT]",
    ...scout.lines,
  ];
  return encodeWindows1252(lines.map((line) => `${line}\r\n`).join(""));
}
