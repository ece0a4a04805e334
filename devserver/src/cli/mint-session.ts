import { parseArgs } from "node:util";
import { APP_VERSION } from "../app-version.js";
import { startSession } from "../auth/session/sessions.js";
import type { TokenPair } from "../auth/session/tokens.js";
import { ConfigError, dataDirFromArgs, DEFAULT_ACCESS_TTL_SECONDS, DEFAULT_REFRESH_TTL_SECONDS } from "../config.js";
import { openDataFolder } from "../data-folder.js";
import { findUserByEmail } from "../domain/users.js";
import { isMain } from "./is-main.js";

export interface MintOptions {
  dataDir: string;
  email: string;
  accessTokenTtlSeconds?: number;
  refreshTokenTtlSeconds?: number;
  platform?: string;
}

/**
 * Starts a session for an existing account straight in the database, as if the person had just
 * signed in, for tests and local scripts. There is deliberately no HTTP way to do this.
 */
export function mintSession(options: MintOptions): TokenPair & { session_id: string; user_id: string } {
  const { db } = openDataFolder(options.dataDir);
  try {
    const user = findUserByEmail(db, options.email);
    if (!user) throw new ConfigError(`no account with the e-mail ${options.email}`);
    const session = startSession(
      db,
      user.id,
      { userAgent: "mint-session", platform: options.platform ?? "linux", appVersion: APP_VERSION },
      {
        accessTokenTtlSeconds: options.accessTokenTtlSeconds ?? DEFAULT_ACCESS_TTL_SECONDS,
        refreshTokenTtlSeconds: options.refreshTokenTtlSeconds ?? DEFAULT_REFRESH_TTL_SECONDS,
      },
    );
    return { ...session, user_id: user.id };
  } finally {
    db.close();
  }
}

function seconds(text: string | undefined, name: string): number | undefined {
  if (text === undefined) return undefined;
  if (!/^\d+$/.test(text) || Number(text) < 1) throw new ConfigError(`${name} must be a whole number of seconds`);
  return Number(text);
}

function main(): void {
  const { dataDir, rest } = dataDirFromArgs(process.argv.slice(2));
  let values: Record<string, string | undefined>;
  try {
    ({ values } = parseArgs({
      args: rest,
      options: {
        email: { type: "string" },
        "access-ttl": { type: "string" },
        "refresh-ttl": { type: "string" },
        platform: { type: "string" },
      },
      strict: true,
    }));
  } catch (error) {
    throw new ConfigError((error as Error).message);
  }
  if (!values.email) throw new ConfigError("usage: npm run mint-session -- --data DIR --email E [--access-ttl S] [--refresh-ttl S]");
  const { access_token, refresh_token } = mintSession({
    dataDir,
    email: values.email,
    accessTokenTtlSeconds: seconds(values["access-ttl"] ?? process.env.RS_ACCESS_TOKEN_TTL, "access-ttl"),
    refreshTokenTtlSeconds: seconds(values["refresh-ttl"] ?? process.env.RS_REFRESH_TOKEN_TTL, "refresh-ttl"),
    platform: values.platform,
  });
  console.log(JSON.stringify({ access_token, refresh_token }));
}

if (isMain(import.meta.url)) {
  try {
    main();
  } catch (error) {
    console.error(`mint-session: ${(error as Error).message}`);
    process.exit(error instanceof ConfigError ? 2 : 1);
  }
}
