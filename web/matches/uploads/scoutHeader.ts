/** What a scout file's header says about its match, read before the file is uploaded. */
export interface ScoutHeader {
  homeTeam?: string;
  awayTeam?: string;
  matchDate?: string;
  matchTime?: string;
  competition?: string;
  phase?: string;
  referees?: string;
  venue?: string;
  scoutedBy?: string;
  scoutedAt?: string;
  lastChangedBy?: string;
  lastChangedAt?: string;
}

/** The header sections all sit near the top; a whole file can run to megabytes. */
export const SCOUT_HEADER_BYTES = 16384;

/**
 * The lines of a section: everything after the first "[NAME]" up to the next
 * line starting with "[", trimmed, empty ones dropped.
 */
function sectionLines(text: string, name: string): string[] {
  const marker = `[${name}]`;
  const at = text.indexOf(marker);
  if (at < 0) return [];
  const lines = text.slice(at + marker.length).split(/\r\n|\r|\n/);
  const kept: string[] = [];
  for (const [index, line] of lines.entries()) {
    // The rest of the marker's own line is not a new line.
    if (index > 0 && line.startsWith('[')) break;
    const trimmed = line.trim();
    if (trimmed) kept.push(trimmed);
  }
  return kept;
}

/** Field `position` (1-based) of a ";"-separated line; empty counts as missing. */
function field(line: string | undefined, position: number): string | undefined {
  const value = line?.split(';')[position - 1]?.trim();
  return value ? value : undefined;
}

function prefixed(lines: readonly string[], prefix: string): string | undefined {
  const line = lines.find((candidate) => candidate.toUpperCase().startsWith(prefix));
  const value = line?.slice(prefix.length).trim();
  return value ? value : undefined;
}

function withoutMissing(header: Record<keyof ScoutHeader, string | undefined>): ScoutHeader {
  return Object.fromEntries(Object.entries(header).filter(([, value]) => value !== undefined)) as ScoutHeader;
}

// Windows-1252 differs from Latin-1 only in 0x80–0x9F; the five bytes it
// leaves undefined keep their own code point, as browsers decode them.
const WINDOWS_1252_HIGH = [
  0x20ac, 0x81, 0x201a, 0x192, 0x201e, 0x2026, 0x2020, 0x2021, 0x2c6, 0x2030, 0x160, 0x2039, 0x152, 0x8d, 0x17d, 0x8f,
  0x90, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x2dc, 0x2122, 0x161, 0x203a, 0x153, 0x9d, 0x17e, 0x178,
];

/**
 * Decoded by hand: some engines' TextDecoder reads the "windows-1252" label
 * as Latin-1, which turns "Š" or "€" into control characters.
 */
export function decodeWindows1252(bytes: Uint8Array): string {
  let text = '';
  for (const byte of bytes) {
    text += String.fromCharCode(byte >= 0x80 && byte < 0xa0 ? WINDOWS_1252_HIGH[byte - 0x80]! : byte);
  }
  return text;
}

/** Reads the header from a file's first bytes. DataVolley writes Windows-1252. */
export function readScoutHeader(bytes: Uint8Array): ScoutHeader {
  const text = decodeWindows1252(bytes.subarray(0, SCOUT_HEADER_BYTES));
  const teams = sectionLines(text, '3TEAMS');
  const match = sectionLines(text, '3MATCH')[0];
  const more = sectionLines(text, '3MORE')[0];
  const scout = sectionLines(text, '3DATAVOLLEYSCOUT');
  return withoutMissing({
    homeTeam: field(teams[0], 2),
    awayTeam: field(teams[1], 2),
    matchDate: field(match, 1),
    matchTime: field(match, 2),
    competition: field(match, 4),
    phase: field(match, 5),
    referees: field(more, 1),
    venue: field(more, 5),
    scoutedBy: prefixed(scout, 'GENERATOR-NAM:'),
    scoutedAt: prefixed(scout, 'GENERATOR-DAY:'),
    lastChangedBy: prefixed(scout, 'LASTCHANGE-NAM:'),
    lastChangedAt: prefixed(scout, 'LASTCHANGE-DAY:'),
  });
}

/**
 * One line telling which match a scout file is about, so the user can pick
 * the right fixture for it; null when the header says nothing.
 */
export function scoutHeaderLine(header: ScoutHeader): string | null {
  const { homeTeam, awayTeam } = header;
  const teams = homeTeam && awayTeam ? `${homeTeam} vs ${awayTeam}` : (homeTeam ?? awayTeam);
  const when = [header.matchDate, header.matchTime].filter(Boolean).join(' ');
  const parts = [
    teams,
    header.competition,
    when,
    header.venue,
    header.referees,
    header.scoutedBy && `scouted by ${header.scoutedBy}`,
    header.lastChangedBy && header.lastChangedBy !== header.scoutedBy && `rescouted by ${header.lastChangedBy}`,
  ].filter((part): part is string => Boolean(part));
  return parts.length > 0 ? parts.join(' · ') : null;
}
