import { existsSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import type { Db } from "../db/connection.js";
import { attachDemoScouts } from "./matches.js";
import { pastSeasonMatches } from "./season.js";
import { demoWorld, FIXTURES_DIR } from "./seed.js";

/** Written into the data folder once every match of the past season has its scout file. */
export const PAST_SEASON_SCOUTED = "past-season-scouted";

export interface PastSeasonScouting {
  /** How many files this run attached, once every match has its file; null when stopped before. */
  finished: Promise<number | null>;
  /** Lets the file being read finish, then stops. */
  stop(): Promise<void>;
}

const BUSY_RETRY_MS = 250;
const BUSY_ATTEMPTS = 40;

const isBusy = (error: unknown): boolean =>
  typeof error === "object" && error !== null && String((error as { code?: unknown }).code).startsWith("SQLITE_BUSY");

/**
 * Runs one match's attach, trying again while another process (a command-line tool minting a
 * session, say) holds the database: the season must not stay half-read because of a moment's lock.
 */
async function attachPatiently(attach: () => void, stopping: () => boolean): Promise<void> {
  for (let attempt = 1; ; attempt++) {
    try {
      attach();
      return;
    } catch (error) {
      if (!isBusy(error) || attempt >= BUSY_ATTEMPTS || stopping()) throw error;
      await new Promise((resolve) => setTimeout(resolve, BUSY_RETRY_MS));
    }
  }
}

/**
 * Attaches the past season's scout files after the server has started listening: reading all
 * thirty takes seconds, and a fresh server answers first. One match at a time, each in its own
 * transaction, with requests served in between. A match that already has a file is passed over,
 * so a server stopped half-way carries on where it left off; once all are done the data folder
 * says so and later starts do nothing, even when someone has since deleted one of the files.
 * A folder without the season's fixtures (seeded by an older stand-in) has nothing to do.
 */
export function startPastSeasonScouting(db: Db, dataDir: string): PastSeasonScouting {
  const marker = join(dataDir, PAST_SEASON_SCOUTED);
  let stopping = false;
  const finished = (async (): Promise<number | null> => {
    if (existsSync(marker)) return 0;
    const world = demoWorld(db, dataDir);
    const fixture = db.prepare("SELECT (SELECT COUNT(*) FROM scout_files s WHERE s.match_id = m.id) AS files FROM matches m WHERE m.id = ?");
    let attached = 0;
    for (const match of pastSeasonMatches()) {
      await new Promise((resolve) => setImmediate(resolve));
      if (stopping) return null;
      const row = fixture.get(world.stableId(`match:${match.slug}`)) as { files: number } | undefined;
      if (row === undefined || row.files > 0) continue;
      await attachPatiently(() => attachDemoScouts(world, match, FIXTURES_DIR), () => stopping);
      attached++;
    }
    writeFileSync(marker, `${new Date().toISOString()}\n`);
    return attached;
  })();
  return {
    finished,
    stop: async () => {
      stopping = true;
      await finished.catch(() => undefined);
    },
  };
}
