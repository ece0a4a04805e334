import { randomUUID } from "node:crypto";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { openDatabase, type Db } from "../../src/db/connection.js";
import type { ParsedScout } from "../../src/scout/model.js";
import { storeParsedScout } from "../../src/domain/scout-store.js";

export interface NewScoutFile {
  parsed?: ParsedScout;
  primary?: boolean;
  status?: "parsed" | "processing" | "failed";
}

export interface NewMatch {
  /** Edition year of a fixture; null for a private match. */
  edition: string | null;
  /** Demo account e-mail of a private match's owner. */
  owner?: string;
  home: string;
  away: string;
  files: NewScoutFile[];
}

function teamId(db: Db, name: string): string | null {
  return (db.prepare("SELECT id FROM teams WHERE name = ?").get(name) as { id: string } | undefined)?.id ?? null;
}

/** Adds a match with its scout files straight into a database, each parsed file stored as an upload would be. */
export function insertMatch(db: Db, match: NewMatch): { matchId: string; fileIds: string[] } {
  const matchId = randomUUID();
  const now = new Date().toISOString();
  const editionId =
    match.edition === null
      ? null
      : (db.prepare("SELECT id FROM editions WHERE edition_year = ?").get(match.edition) as { id: string }).id;
  const ownerId =
    match.owner === undefined ? null : (db.prepare("SELECT id FROM users WHERE email = ?").get(match.owner) as { id: string }).id;
  db.prepare(
    `INSERT INTO matches (id, edition_id, home_team_id, away_team_id, home_team_name, away_team_name, is_private,
                          owner_user_id, created_at, updated_at)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
  ).run(
    matchId,
    editionId,
    teamId(db, match.home),
    teamId(db, match.away),
    match.home,
    match.away,
    match.edition === null ? 1 : 0,
    ownerId,
    now,
    now,
  );
  const fileIds = match.files.map((file) => {
    const id = randomUUID();
    db.prepare(
      `INSERT INTO scout_files (id, match_id, object_key, file_name, is_primary, status, header_json, scout_home_name,
                                scout_away_name, created_at)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
    ).run(
      id,
      matchId,
      `scouts/${matchId}/${id}.dvw`,
      "match.dvw",
      file.primary ? 1 : 0,
      file.status ?? "parsed",
      file.parsed ? JSON.stringify(file.parsed.header) : null,
      file.parsed?.header.home.name ?? null,
      file.parsed?.header.away.name ?? null,
      now,
    );
    if (file.parsed && (file.status ?? "parsed") === "parsed") storeParsedScout(db, id, file.parsed);
    return id;
  });
  return { matchId, fileIds };
}

/** A throw-away database holding one private match with one stored scout file. */
export function scratchScout(parsed: ParsedScout): { db: Db; fileId: string; close(): void } {
  const dir = mkdtempSync(join(tmpdir(), "rs-scout-"));
  const db = openDatabase(dir);
  const now = new Date().toISOString();
  db.prepare("INSERT INTO users (id, email, created_at, updated_at) VALUES ('owner', 'owner@example.com', ?, ?)").run(now, now);
  db.prepare(
    `INSERT INTO matches (id, home_team_name, away_team_name, is_private, owner_user_id, created_at, updated_at)
     VALUES ('m1', 'Home', 'Away', 1, 'owner', ?, ?)`,
  ).run(now, now);
  db.prepare(
    `INSERT INTO scout_files (id, match_id, object_key, file_name, is_primary, status, header_json, created_at)
     VALUES ('f1', 'm1', 'scouts/m1/f1.dvw', 'match.dvw', 1, 'parsed', ?, ?)`,
  ).run(JSON.stringify(parsed.header), now);
  storeParsedScout(db, "f1", parsed);
  return {
    db,
    fileId: "f1",
    close() {
      db.close();
      rmSync(dir, { recursive: true, force: true });
    },
  };
}
