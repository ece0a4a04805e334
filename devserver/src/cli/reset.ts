import { existsSync, readdirSync, rmSync } from "node:fs";
import { join } from "node:path";
import { ConfigError, dataDirFromArgs, loadOrCreateSecret } from "../config.js";
import { openDataFolder, runningServer } from "../data-folder.js";
import { DEMO_USERS, demoEmail } from "../demo/seed.js";
import { isMain } from "./is-main.js";

// The signing secret is configuration, not data: keeping it keeps a restarted server's URLs valid.
const KEEP = new Set(["secret"]);

/** Empties a data folder (except its secret) and fills it with fresh demo data. */
export function resetDataFolder(dataDir: string): void {
  const pid = runningServer(dataDir);
  if (pid !== undefined) throw new ConfigError(`a server (process ${pid}) is using ${dataDir}; stop it first`);
  if (existsSync(dataDir)) {
    for (const entry of readdirSync(dataDir)) {
      if (!KEEP.has(entry)) rmSync(join(dataDir, entry), { recursive: true, force: true });
    }
  }
  const { db } = openDataFolder(dataDir);
  db.close();
  // Ready to serve: the folder gets its signing secret now unless settings provide one.
  if (!process.env.RS_SIGNING_SECRET) loadOrCreateSecret(dataDir, undefined);
}

function main(): void {
  const { dataDir, rest } = dataDirFromArgs(process.argv.slice(2));
  if (rest.length > 0) throw new ConfigError(`unknown option ${rest[0]}; usage: npm run reset -- [--data DIR]`);
  resetDataFolder(dataDir);
  console.log(`Reset ${dataDir} with demo data. Accounts:`);
  for (const user of DEMO_USERS) console.log(`  ${demoEmail(user.local)}`);
}

if (isMain(import.meta.url)) {
  try {
    main();
  } catch (error) {
    console.error(`reset: ${(error as Error).message}`);
    process.exit(error instanceof ConfigError ? 2 : 1);
  }
}
