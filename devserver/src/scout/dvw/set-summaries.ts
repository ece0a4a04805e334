import type { ScoutSetSummary } from "../model.js";
import { field, numberIn, splitFields } from "./fields.js";
import { filledLines, type Section } from "./sections.js";

/** "8 -7", "16-13": home and away separated by a dash, spaces allowed. */
function score(text: string | null): [number, number] | null {
  const match = text === null ? null : /^(\d{1,3})\s*-\s*(\d{1,3})$/.exec(text);
  return match ? [Number(match[1]), Number(match[2])] : null;
}

/**
 * [3SET] lines, one per set in order: 1 played flag ("True"), 2–4 intermediate scores, 5 final
 * score, 6 duration in minutes. Files often flag unplayed sets as played, so a set also needs a
 * final score or scouted rallies to count as played.
 */
export function readSetSummaries(section: Section | undefined, setsWithRallies: Set<number>): ScoutSetSummary[] {
  return filledLines(section).map(({ text }, index) => {
    const fields = splitFields(text);
    const setNumber = index + 1;
    const final = score(field(fields, 5));
    const flagged = field(fields, 1)?.toLowerCase() === "true";
    return {
      set_number: setNumber,
      played: flagged && (final !== null || setsWithRallies.has(setNumber)),
      partials: [2, 3, 4].map((n) => score(field(fields, n))).filter((pair) => pair !== null),
      score: final,
      duration_minutes: numberIn(field(fields, 6), 0, 999),
    };
  });
}
