import type { AttackEndPoints, ParseIssue, ScoutHeader, ScoutTeam } from "../model.js";
import { dayOrderOf, readDate, readTimeOfDay } from "./dates.js";
import { field, splitFields } from "./fields.js";
import { filledLines, type NumberedLine, type Section } from "./sections.js";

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

/**
 * Field 11 of the [3MATCH] line: "Z" when attacks end in zones, "C" when they end in cones. Files
 * of older programs leave it out, and they mark zones.
 */
function attackEndPoints(line: NumberedLine | undefined, issues: ParseIssue[]): AttackEndPoints {
  if (line === undefined) return "zones";
  const mark = field(splitFields(line.text), 11)?.toUpperCase() ?? "Z";
  if (mark === "C") return "cones";
  if (mark !== "Z") {
    issues.push({ line: line.no, message: `Attack end points marked "${mark}" instead of Z or C; read as zones`, text: line.text });
  }
  return "zones";
}

export function readHeader(sections: Map<string, Section>, issues: ParseIssue[]): ScoutHeader {
  const program = sections.get("3DATAVOLLEYSCOUT");
  const generatorDay = programValue(program, "GENERATOR-DAY");
  const lastChangeDay = programValue(program, "LASTCHANGE-DAY");
  const generatorName = programValue(program, "GENERATOR-NAM");

  const matchLine = filledLines(sections.get("3MATCH"))[0];
  const match = matchLine ? splitFields(matchLine.text) : [];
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
    // The program's licence holder is often a club or a federation, not the person who scouted.
    scouted_by: field(more, 6) ?? generatorName,
    attack_end_points: attackEndPoints(matchLine, issues),
    generator: { name: generatorName, day: generatorDay },
    last_change: { name: programValue(program, "LASTCHANGE-NAM"), day: lastChangeDay },
  };
}
