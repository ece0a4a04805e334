import type { ScoutHeader, ScoutTeam } from "../model.js";
import { dayOrderOf, readDate, readTimeOfDay } from "./dates.js";
import { field, splitFields } from "./fields.js";
import { filledLines, type Section } from "./sections.js";

/** Fields of the first filled line of a section; empty when the section is missing or empty. */
function firstLineFields(section: Section | undefined): string[] {
  const first = filledLines(section)[0];
  return first ? splitFields(first.text) : [];
}

/** The value after "KEY:" in the program section, compared without regard to case; null when empty. */
function programValue(section: Section | undefined, key: string): string | null {
  const prefix = `${key}:`;
  for (const line of filledLines(section)) {
    const text = line.text.trim();
    if (text.toUpperCase().startsWith(prefix)) return text.slice(prefix.length).trim() || null;
  }
  return null;
}

function readTeam(line: string | undefined): ScoutTeam {
  const fields = line === undefined ? [] : splitFields(line);
  return {
    code: field(fields, 1) ?? "",
    name: field(fields, 2) ?? "",
    coach: field(fields, 4),
    assistant: field(fields, 5),
  };
}

export function readHeader(sections: Map<string, Section>): ScoutHeader {
  const program = sections.get("3DATAVOLLEYSCOUT");
  const generatorDay = programValue(program, "GENERATOR-DAY");
  const lastChangeDay = programValue(program, "LASTCHANGE-DAY");

  const match = firstLineFields(sections.get("3MATCH"));
  const matchDate = field(match, 1);
  const order = dayOrderOf(matchDate) ?? dayOrderOf(generatorDay) ?? dayOrderOf(lastChangeDay);

  const teams = filledLines(sections.get("3TEAMS"));
  const more = firstLineFields(sections.get("3MORE"));

  return {
    match_date: readDate(matchDate, order),
    match_time: readTimeOfDay(field(match, 2)),
    season: field(match, 3),
    competition: field(match, 4),
    phase: field(match, 5),
    home: readTeam(teams[0]?.text),
    away: readTeam(teams[1]?.text),
    referees: field(more, 1),
    city: field(more, 4),
    venue: field(more, 5),
    generator: { name: programValue(program, "GENERATOR-NAM"), day: generatorDay },
    last_change: { name: programValue(program, "LASTCHANGE-NAM"), day: lastChangeDay },
  };
}
