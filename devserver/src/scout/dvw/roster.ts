import type { ParseIssue, ScoutPlayer, Side } from "../model.js";
import { field, numberIn, splitFields } from "./fields.js";
import { filledLines, type Section } from "./sections.js";

/** A starting zone "1"–"6", "*" for a substitute who came on, null when the player did not play the set. */
function startingZone(text: string | null): string | null {
  return text === "*" || numberIn(text, 1, 6) !== null ? text : null;
}

/**
 * [3PLAYERS-H] / [3PLAYERS-V] lines: 1 team flag, 2 jersey, 3 index, 4–8 starting zones of sets
 * 1–5, 9 external id, 10 last name, 11 first name, 12 nickname, 13 special role ("L" libero,
 * "C" captain). The side comes from the section, which is more reliable than the flag.
 */
export function readPlayers(section: Section | undefined, team: Side, issues: ParseIssue[]): ScoutPlayer[] {
  const players: ScoutPlayer[] = [];
  for (const { no, text } of filledLines(section)) {
    const fields = splitFields(text);
    const number = numberIn(field(fields, 2), 0, 999);
    if (number === null) {
      issues.push({ line: no, message: "A player line needs a jersey number in its second field", text });
      continue;
    }
    players.push({
      team,
      number,
      last_name: field(fields, 10) ?? "",
      first_name: field(fields, 11) ?? "",
      special_role: field(fields, 13)?.toUpperCase().includes("L") ? "L" : null,
      starting_zones: [4, 5, 6, 7, 8].map((n) => startingZone(field(fields, n))),
      external_id: field(fields, 9),
    });
  }
  return players;
}
