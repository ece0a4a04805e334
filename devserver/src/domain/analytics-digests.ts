import type { Db } from "../db/connection.js";
import { matchDigest, type MatchDigest } from "../scout/edition/match-digest.js";
import type { PlayerDirectory, PlayerIdentity, TeamMatch } from "../scout/edition/team-match.js";
import type { Side } from "../scout/model.js";
import { loadScoutTree, playerNames } from "./scout-queries.js";

/** A match of an edition whose primary file went into analytics, with its teams resolved. */
interface AnalysedMatchRow {
  match_id: string;
  date: string | null;
  home_team_id: string;
  away_team_id: string;
  file_id: string;
  parsed_at: string | null;
  aggregated_at: string;
  team_match_status: "ok" | "swapped";
}

/** A file's digest and what its player list says, as of one parse and aggregation of the file. */
interface CachedFile {
  version: string;
  digest: MatchDigest;
  names: Record<Side, Map<number, string>>;
  liberos: Record<Side, Set<number>>;
}

/**
 * Matches counted by edition analytics: a fixture whose primary file is parsed, went into analytics
 * and names the fixture's two teams (either way round).
 */
const ANALYSED = `
  SELECT m.id AS match_id, m.date, m.home_team_id, m.away_team_id, f.id AS file_id, f.parsed_at, f.aggregated_at,
         f.team_match_status
    FROM matches m JOIN scout_files f ON f.match_id = m.id AND f.is_primary = 1
   WHERE m.is_private = 0 AND f.status = 'parsed' AND f.aggregated_at IS NOT NULL
     AND f.team_match_status IN ('ok', 'swapped') AND m.home_team_id IS NOT NULL AND m.away_team_id IS NOT NULL`;
const ANALYSED_MATCHES = `${ANALYSED} AND m.edition_id = ? ORDER BY m.date, m.id`;

/** Digests outlive requests: a season's views then add numbers up instead of re-reading every touch. */
const caches = new WeakMap<Db, Map<string, CachedFile>>();
/** Far more files than a few seasons hold; the oldest-used ones go first past it. */
const CACHE_LIMIT = 2000;

function liberosOf(db: Db, fileId: string): Record<Side, Set<number>> {
  const rows = db.prepare("SELECT team, number FROM scout_players WHERE scout_file_id = ? AND special_role = 'L'").all(fileId) as {
    team: Side;
    number: number;
  }[];
  return {
    home: new Set(rows.filter((row) => row.team === "home").map((row) => row.number)),
    away: new Set(rows.filter((row) => row.team === "away").map((row) => row.number)),
  };
}

/** A re-parse or a re-aggregation changes the version, so the next request digests the file again. */
function cachedFile(db: Db, row: AnalysedMatchRow): CachedFile {
  const cache = caches.get(db) ?? new Map<string, CachedFile>();
  caches.set(db, cache);
  const version = `${row.parsed_at ?? ""}|${row.aggregated_at}`;
  const hit = cache.get(row.file_id);
  cache.delete(row.file_id);
  if (hit?.version === version) {
    cache.set(row.file_id, hit);
    return hit;
  }
  const fresh: CachedFile = {
    version,
    digest: matchDigest(row.match_id, loadScoutTree(db, row.file_id)),
    names: playerNames(db, row.file_id),
    liberos: liberosOf(db, row.file_id),
  };
  cache.set(row.file_id, fresh);
  if (cache.size > CACHE_LIMIT) cache.delete(cache.keys().next().value!);
  return fresh;
}

const ROLE_BY_POSITION: Record<string, string> = {
  setter: "setter",
  libero: "libero",
  outsidehitter: "OH",
  middleblocker: "MB",
  opposite: "OPP",
};

/** Squad positions are typed however people typed them ("Outside Hitter", "outside_hitter"). */
const squadRole = (position: string): string | undefined => ROLE_BY_POSITION[position.toLowerCase().replace(/[^a-z]/g, "")];

interface SquadEntry {
  team_id: string;
  shirt_number: string;
  player_name: string;
  position: string;
  user_id: string | null;
}

/** Both teams' sides of every analysed match of an edition, and who each jersey is. */
export interface EditionData {
  /** Two per match, in fixture date order. */
  teamMatches: TeamMatch[];
  matchCount: number;
  who: PlayerDirectory;
  /** Jersey → name for one team, squad names over scout names. */
  namesOf(teamId: string): Map<number, string>;
}

/**
 * Digests every analysed file ahead of the first request, one file per turn of the event loop so
 * requests keep being answered: reading a season's files takes a second or two, which the first
 * person to open its analytics would otherwise wait for.
 */
export async function warmDigests(db: Db, stopping: () => boolean = () => false): Promise<number> {
  const rows = db.prepare(ANALYSED).all() as AnalysedMatchRow[];
  let digested = 0;
  for (const row of rows) {
    await new Promise((resolve) => setImmediate(resolve));
    if (stopping()) break;
    cachedFile(db, row);
    digested++;
  }
  return digested;
}

export function editionData(db: Db, editionId: string): EditionData {
  const rows = db.prepare(ANALYSED_MATCHES).all(editionId) as AnalysedMatchRow[];
  const teamMatches: TeamMatch[] = [];
  const scoutNames = new Map<string, string>();
  const liberos = new Set<string>();
  const setters = new Set<string>();
  for (const row of rows) {
    const file = cachedFile(db, row);
    // A visiting scout writes their own team as home: the file's sides are the fixture's crossed.
    const teamOfFileSide: Record<Side, { team_id: string; venue: Side }> =
      row.team_match_status === "swapped"
        ? { home: { team_id: row.away_team_id, venue: "away" }, away: { team_id: row.home_team_id, venue: "home" } }
        : { home: { team_id: row.home_team_id, venue: "home" }, away: { team_id: row.away_team_id, venue: "away" } };
    for (const side of ["home", "away"] as const) {
      const { team_id, venue } = teamOfFileSide[side];
      teamMatches.push({ match_id: row.match_id, date: row.date, team_id, venue, digest: file.digest[side] });
      for (const [jersey, name] of file.names[side]) scoutNames.set(`${team_id}:${jersey}`, name);
      for (const jersey of file.liberos[side]) liberos.add(`${team_id}:${jersey}`);
      for (const jersey of file.digest[side].setters) setters.add(`${team_id}:${jersey}`);
    }
  }

  const squad = new Map<string, SquadEntry>();
  const squadRows = db
    .prepare("SELECT team_id, shirt_number, player_name, position, user_id FROM rosters WHERE edition_id = ?")
    .all(editionId) as SquadEntry[];
  for (const entry of squadRows) {
    if (/^\s*\d+\s*$/.test(entry.shirt_number)) squad.set(`${entry.team_id}:${Number(entry.shirt_number)}`, entry);
  }

  const who = (teamId: string, jersey: number): PlayerIdentity => {
    const key = `${teamId}:${jersey}`;
    const entry = squad.get(key);
    const inferred = liberos.has(key) ? "libero" : setters.has(key) ? "setter" : "field";
    return {
      user_id: entry?.user_id ?? null,
      player_name: entry?.player_name || scoutNames.get(key) || null,
      role: (entry && squadRole(entry.position)) ?? inferred,
    };
  };
  const namesOf = (teamId: string) => {
    const names = new Map<number, string>();
    for (const match of teamMatches.filter((m) => m.team_id === teamId)) {
      for (const player of match.digest.players) {
        const name = who(teamId, player.player_number).player_name;
        if (name) names.set(player.player_number, name);
      }
    }
    return names;
  };
  return { teamMatches, matchCount: rows.length, who, namesOf };
}
