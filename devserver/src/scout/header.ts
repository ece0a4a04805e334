/**
 * Reading a scout file's saved header back. It was written by this service, but rows outlive code
 * changes, so every field is checked and anything odd reads as missing instead of failing a request.
 */

export interface StoredHeader {
  home: { code: string | null; name: string | null };
  away: { code: string | null; name: string | null };
  competition: string | null;
  venue: string | null;
  referees: string | null;
  match_date: string | null;
}

function text(value: unknown): string | null {
  if (typeof value !== "string") return null;
  const trimmed = value.trim();
  return trimmed === "" ? null : trimmed;
}

function record(value: unknown): Record<string, unknown> {
  return value !== null && typeof value === "object" && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
}

function team(value: unknown): StoredHeader["home"] {
  const fields = record(value);
  return { code: text(fields.code), name: text(fields.name) };
}

export function readHeader(json: string | null): StoredHeader {
  let fields: Record<string, unknown> = {};
  if (json) {
    try {
      fields = record(JSON.parse(json));
    } catch {
      fields = {};
    }
  }
  const date = text(fields.match_date);
  return {
    home: team(fields.home),
    away: team(fields.away),
    competition: text(fields.competition),
    venue: text(fields.venue),
    referees: text(fields.referees),
    match_date: date && /^\d{4}-\d{2}-\d{2}$/.test(date) ? date : null,
  };
}

/**
 * A team's short name: the scouting program's team code when it is a word (many programs number
 * their teams instead), else the first three letters of the name in capitals.
 */
export function abbreviationOf(code: string, name: string): string {
  const trimmed = code.trim();
  if (/\p{L}/u.test(trimmed)) return trimmed.toUpperCase();
  return name.trim().slice(0, 3).toUpperCase();
}
