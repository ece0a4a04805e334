import type { Db } from "../db/connection.js";
import type { TeamMatchStatus } from "./match-records.js";

/** Home and away team ids; null where a side is not a known team. */
export interface Sides {
  home: string | null;
  away: string | null;
}

/** The team a name written in a scout file stands for: its exact name or an alias, ignoring case. */
export function resolveTeamName(db: Db, name: string | null): string | null {
  const text = name?.trim() ?? "";
  if (text === "") return null;
  const row = (db.prepare("SELECT id FROM teams WHERE name = ? COLLATE NOCASE ORDER BY id LIMIT 1").get(text) ??
    db.prepare("SELECT team_id AS id FROM team_aliases WHERE alias = ?").get(text)) as { id: string } | undefined;
  return row?.id ?? null;
}

/**
 * How a file's two teams relate to the fixture's. Scouts often record their own team as home,
 * so crossed sides are normal; a file that names other teams, or only one of these, is not.
 */
export function teamMatchStatus(fixture: Sides, file: Sides): TeamMatchStatus {
  if (file.home === null && file.away === null) return "unknown";
  const scheduled = [fixture.home, fixture.away].filter((id): id is string => id !== null);
  const same = (a: string | null, b: string | null) => a !== null && a === b;
  if (same(file.home, fixture.home) && same(file.away, fixture.away)) return "ok";
  if (same(file.home, fixture.away) && same(file.away, fixture.home)) return "swapped";
  const known = [file.home, file.away].filter((id) => id !== null && scheduled.includes(id));
  return known.length > 0 ? "partial" : "mismatch";
}
