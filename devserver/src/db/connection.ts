import Database from "better-sqlite3";
import { chmodSync, mkdirSync } from "node:fs";
import { join } from "node:path";
import { fold, FOLD_SQL } from "./fold.js";
import { migrate } from "./migrate.js";

export type Db = Database.Database;

export function databasePath(dataDir: string): string {
  return join(dataDir, "rallyscope.sqlite");
}

/** Opens (creating when needed) the data folder's database and brings its schema up to date. */
export function openDatabase(dataDir: string): Db {
  mkdirSync(dataDir, { recursive: true, mode: 0o700 });
  const file = databasePath(dataDir);
  const db = new Database(file);
  // Session rows and token digests are nobody else's business; SQLite gives its side files this mode too.
  chmodSync(file, 0o600);
  // WAL lets the offline commands (mint-session) write while a server holds the file open.
  db.pragma("journal_mode = WAL");
  db.pragma("foreign_keys = ON");
  db.pragma("busy_timeout = 5000");
  db.function(FOLD_SQL, { deterministic: true }, (value: unknown) => (typeof value === "string" ? fold(value) : value));
  migrate(db);
  return db;
}
