/**
 * A byte range request header, read as RFC 7233 says: the unit name is case-insensitive, a
 * header that does not parse is ignored (the whole file is sent), and a set of ranges none of
 * which fits the file is unsatisfiable. Several ranges are answered with the first one that fits
 * instead of a multipart body; clients treat that as a valid partial answer.
 */
export type RangeRequest =
  | { kind: "none" }
  | { kind: "unsatisfiable" }
  | { kind: "range"; start: number; end: number };

const ONE_RANGE = /^(\d*)-(\d*)$/;

export function parseRange(header: string | undefined, size: number): RangeRequest {
  if (header === undefined) return { kind: "none" };
  const match = /^\s*bytes\s*=\s*(.*)$/i.exec(header);
  if (!match) return { kind: "none" };
  const items = match[1]!.split(",").map((s) => s.trim()).filter((s) => s !== "");
  if (items.length === 0) return { kind: "none" };

  const parsed: { first?: number; last?: number }[] = [];
  for (const item of items) {
    const m = ONE_RANGE.exec(item);
    if (!m || (m[1] === "" && m[2] === "")) return { kind: "none" };
    const first = m[1] === "" ? undefined : Number(m[1]);
    const last = m[2] === "" ? undefined : Number(m[2]);
    if (first !== undefined && last !== undefined && last < first) return { kind: "none" };
    parsed.push({ first, last });
  }

  for (const { first, last } of parsed) {
    if (first === undefined) {
      // Suffix range: the final `last` bytes.
      if (last! > 0 && size > 0) return { kind: "range", start: Math.max(0, size - last!), end: size - 1 };
      continue;
    }
    if (first < size) return { kind: "range", start: first, end: Math.min(last ?? size - 1, size - 1) };
  }
  return { kind: "unsatisfiable" };
}
