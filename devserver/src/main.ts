import { ConfigError, loadConfig, USAGE } from "./config.js";
import { claimDataFolder, openDataFolder, runningServer } from "./data-folder.js";
import { type PastSeasonScouting, startPastSeasonScouting } from "./demo/past-season-scouting.js";
import { warmDigests } from "./domain/analytics-digests.js";
import { buildApp } from "./server.js";

async function main(): Promise<void> {
  if (process.argv.includes("--help")) {
    console.log(`npm start -- [options]\n${USAGE}`);
    return;
  }
  const config = loadConfig(process.argv.slice(2));
  const other = runningServer(config.dataDir);
  if (other !== undefined) {
    throw new ConfigError(`another server (process ${other}) is using ${config.dataDir}; stop it or pick another --data folder`);
  }
  const { db, seeded, outdated } = openDataFolder(config.dataDir, config.catalogue);
  const release = claimDataFolder(config.dataDir);
  const { app, context } = buildApp(config, db);

  let scouting: PastSeasonScouting | undefined;
  let stopping = false;
  const stop = async (signal: string) => {
    if (stopping) return;
    stopping = true;
    app.log.info({ signal }, "stopping");
    await scouting?.stop();
    await app.close();
    db.close();
    release();
    process.exit(0);
  };
  process.on("SIGINT", () => void stop("SIGINT"));
  process.on("SIGTERM", () => void stop("SIGTERM"));

  if (outdated) {
    app.log.warn("this data folder has no matches: it was seeded before the demo matches existed; stop the server and run `npm --prefix devserver run reset` to re-seed it");
  }
  try {
    await app.listen({ host: config.host, port: config.port });
  } catch (error) {
    release();
    throw error;
  }
  if (seeded) app.log.info("seeded demo data into a new data folder");
  if (!outdated) {
    scouting = startPastSeasonScouting(db, config.dataDir);
    scouting.finished
      .then(
        (attached) => {
          if (attached) app.log.info({ attached }, "read the past season's scout files");
        },
        (error: unknown) => app.log.error({ err: error }, "reading the past season's scout files failed"),
      )
      // Then the analytics digests, so nobody waits for a season's files at the first look.
      .then(() => warmDigests(db, () => stopping))
      .catch((error: unknown) => app.log.error({ err: error }, "warming the analytics digests failed"));
  }
  // One machine-readable line for scripts and tests that start the server on port 0.
  const address = app.server.address();
  const port = address && typeof address === "object" ? address.port : config.port;
  console.log(JSON.stringify({ ready: true, url: `http://${config.host}:${port}`, public_url: context.baseUrl(), data: config.dataDir }));
}

main().catch((error: unknown) => {
  if (error instanceof ConfigError) {
    console.error(`devserver: ${error.message}`);
    process.exit(2);
  }
  console.error(error);
  process.exit(1);
});
