import type { AttackCombination, ParseIssue, SetterCall } from "../model.js";
import { field, numberIn, splitFields } from "./fields.js";
import { SKILL_TYPE_BY_LETTER } from "./notation.js";
import { filledLines, type Section } from "./sections.js";

/** [3ATTACKCOMBINATION] lines: 1 code, 2 zone, 3 side (L, R, C), 4 tempo letter, 5 description. */
export function readAttackCombinations(section: Section | undefined, issues: ParseIssue[]): AttackCombination[] {
  const combinations: AttackCombination[] = [];
  for (const { no, text } of filledLines(section)) {
    const fields = splitFields(text);
    const code = field(fields, 1);
    if (code === null) {
      issues.push({ line: no, message: "An attack combination needs a code in its first field", text });
      continue;
    }
    const side = field(fields, 3)?.toUpperCase() ?? null;
    combinations.push({
      code,
      zone: numberIn(field(fields, 2), 1, 9),
      side: side !== null && ["L", "R", "C"].includes(side) ? side : null,
      tempo: SKILL_TYPE_BY_LETTER[field(fields, 4)?.toUpperCase() ?? ""] ?? null,
      description: field(fields, 5) ?? "",
    });
  }
  return combinations;
}

/** [3SETTERCALL] lines: 1 code, 3 description. */
export function readSetterCalls(section: Section | undefined, issues: ParseIssue[]): SetterCall[] {
  const calls: SetterCall[] = [];
  for (const { no, text } of filledLines(section)) {
    const fields = splitFields(text);
    const code = field(fields, 1);
    if (code === null) {
      issues.push({ line: no, message: "A setter call needs a code in its first field", text });
      continue;
    }
    calls.push({ code, description: field(fields, 3) ?? "" });
  }
  return calls;
}
