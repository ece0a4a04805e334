import type { ParsedScout, ParseIssue } from "../model.js";
import { decodeScoutBytes } from "./decode.js";
import { readHeader } from "./header.js";
import { readAttackCombinations, readSetterCalls } from "./playbook.js";
import { assembleRallies } from "./rallies.js";
import { readPlayers } from "./roster.js";
import { readSections, splitLines } from "./sections.js";
import { readSetSummaries } from "./set-summaries.js";
import { readVideoFiles } from "./video-files.js";

/**
 * Reads a DataVolley scout file. It never throws on what the file holds: lines it cannot use are
 * listed in `issues` with their line numbers and skipped, and missing sections leave their parts
 * empty, so a damaged or cut-off file still gives everything it does contain.
 */
export function parseDvw(bytes: Uint8Array): ParsedScout {
  const { text, encoding } = decodeScoutBytes(bytes);
  const { sections, repeated } = readSections(text);
  const issues: ParseIssue[] = [];
  const firstLine = splitLines(text)[0] ?? "";

  if (bytes.length === 0) {
    issues.push({ line: 1, message: "The file is empty", text: "" });
  } else if (!sections.has("3SCOUT") && !sections.has("3DATAVOLLEYSCOUT")) {
    issues.push({
      line: 1,
      message: "This is not a DataVolley scout file: it has no [3DATAVOLLEYSCOUT] or [3SCOUT] section",
      text: firstLine,
    });
  } else if (!sections.has("3SCOUT")) {
    issues.push({ line: 1, message: "The file has no [3SCOUT] section, so it holds no rallies", text: firstLine });
  }
  for (const copy of repeated) {
    const heading = `[${copy.name}]`;
    issues.push({ line: copy.line, message: `${heading} appears again; only its first copy is read`, text: heading });
  }

  const header = readHeader(sections, issues);
  const players = [
    ...readPlayers(sections.get("3PLAYERS-H"), "home", issues),
    ...readPlayers(sections.get("3PLAYERS-V"), "away", issues),
  ];
  const attackCombinations = readAttackCombinations(sections.get("3ATTACKCOMBINATION"), issues);
  const setterCalls = readSetterCalls(sections.get("3SETTERCALL"), issues);
  const points = assembleRallies(sections.get("3SCOUT")?.lines ?? [], header.attack_end_points, issues);
  const setsWithRallies = new Set(points.map((point) => point.set_number));

  return {
    encoding,
    header,
    players,
    attack_combinations: attackCombinations,
    setter_calls: setterCalls,
    set_summaries: readSetSummaries(sections.get("3SET"), setsWithRallies),
    video_files: readVideoFiles(sections.get("3VIDEO")),
    points,
    issues: issues.sort((a, b) => a.line - b.line),
  };
}
