import { existsSync, readdirSync, rmSync } from "node:fs";
import { join } from "node:path";
import { type Catalogue, catalogue, ConfigError, dataDirFromArgs, loadOrCreateSecret } from "../config.js";
import { openDataFolder, runningServer } from "../data-folder.js";
import { DEMO_USERS, demoEmail } from "../demo/seed.js";
import { isMain } from "./is-main.js";

// The signing secret is configuration, not data: keeping it keeps a restarted server's URLs valid.
const KEEP = new Set(["secret"]);

/** Empties a data folder (except its secret) and fills it with fresh demo data, or the large catalogue. */
export function resetDataFolder(dataDir: string, chosen: Catalogue = "demo"): void {
  const pid = runningServer(dataDir);
  if (pid !== undefined) throw new ConfigError(`a server (process ${pid}) is using ${dataDir}; stop it first`);
  if (existsSync(dataDir)) {
    for (const entry of readdirSync(dataDir)) {
      if (!KEEP.has(entry)) rmSync(join(dataDir, entry), { recursive: true, force: true });
    }
  }
  const { db } = openDataFolder(dataDir, chosen);
  db.close();
  // Ready to serve: the folder gets its signing secret now unless settings provide one.
  if (!process.env.RS_SIGNING_SECRET) loadOrCreateSecret(dataDir, undefined);
}

/** The catalogue named by `--catalogue NAME` or `--catalogue=NAME` (else RS_CATALOGUE); nothing else is accepted. */
function catalogueFromArgs(rest: string[]): Catalogue {
  const [flag, value, ...extra] = rest;
  const usage = "usage: npm run reset -- [--data DIR] [--catalogue demo|large]";
  if (flag === undefined) return catalogue(process.env.RS_CATALOGUE || undefined);
  if (flag.startsWith("--catalogue=") && value === undefined) return catalogue(flag.slice("--catalogue=".length));
  if (flag === "--catalogue" && value !== undefined && extra.length === 0) return catalogue(value);
  throw new ConfigError(`unknown option ${flag}; ${usage}`);
}

function main(): void {
  const { dataDir, rest } = dataDirFromArgs(process.argv.slice(2));
  const chosen = catalogueFromArgs(rest);
  resetDataFolder(dataDir, chosen);
  console.log(`Reset ${dataDir} with ${chosen === "large" ? "the demo data and the large catalogue" : "demo data"}. Accounts:`);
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
