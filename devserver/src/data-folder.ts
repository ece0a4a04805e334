import { existsSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import type { Catalogue } from "./config.js";
import { openDatabase, type Db } from "./db/connection.js";
import { hasLargeCatalogue, seedLargeCatalogue } from "./demo/large-catalogue.js";
import { isSeeded, seed } from "./demo/seed.js";

const PID_FILE = "server.pid";

/**
 * Opens the data folder's database, seeding the demo data the first time. `outdated` says the
 * folder was seeded by an older stand-in without the demo matches; only a reset brings them.
 * The large catalogue goes on top of the demo data once, whether the folder is new or not, and
 * stays until a reset.
 */
export function openDataFolder(dataDir: string, catalogue: Catalogue = "demo"): { db: Db; seeded: boolean; outdated: boolean } {
  const db = openDatabase(dataDir);
  let seeded = false;
  let outdated = false;
  if (isSeeded(db)) {
    outdated = (db.prepare("SELECT COUNT(*) AS n FROM matches").get() as { n: number }).n === 0;
  } else {
    seed(db, dataDir);
    seeded = true;
  }
  if (catalogue === "large" && !outdated && !hasLargeCatalogue(db)) seedLargeCatalogue(db, dataDir);
  return { db, seeded, outdated };
}

function processAlive(pid: number): boolean {
  try {
    process.kill(pid, 0);
    return true;
  } catch (error) {
    return (error as NodeJS.ErrnoException).code === "EPERM";
  }
}

/** The id of a live server using this folder, if any. */
export function runningServer(dataDir: string): number | undefined {
  const file = join(dataDir, PID_FILE);
  if (!existsSync(file)) return undefined;
  const pid = Number(readFileSync(file, "utf8").trim());
  return Number.isInteger(pid) && pid > 0 && pid !== process.pid && processAlive(pid) ? pid : undefined;
}

export function claimDataFolder(dataDir: string): () => void {
  const file = join(dataDir, PID_FILE);
  writeFileSync(file, `${process.pid}\n`);
  return () => {
    try {
      if (readFileSync(file, "utf8").trim() === String(process.pid)) rmSync(file);
    } catch {
      // Already gone.
    }
  };
}
