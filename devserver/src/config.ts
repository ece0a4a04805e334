import { randomBytes } from "node:crypto";
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";

/** Settings of one server instance, after flags, environment and defaults were merged. */
export interface Config {
  host: string;
  /** 0 lets the system pick a free port; `publicBaseUrl` then follows the real one. */
  port: number;
  dataDir: string;
  accessTokenTtlSeconds: number;
  refreshTokenTtlSeconds: number;
  /** How long a rotated refresh token presented again still gets the pair it was exchanged for. */
  refreshReuseGraceSeconds: number;
  /** Absolute base for asset, video, upload and update URLs; no trailing slash. Empty = derived from the port. */
  publicBaseUrl: string;
  corsOrigins: string[];
  /** Key for pre-signed URLs, sign-in codes and identity tokens. Never logged. */
  signingSecret: string;
  /** How long a sign-in code may wait for its exchange. */
  signInCodeTtlSeconds: number;
  /** How long a person without an account has to finish registering. */
  identityTokenTtlSeconds: number;
  logLevel: string;
  /** Which data a new data folder is seeded with; "large" also adds itself to an existing folder. */
  catalogue: Catalogue;
  /**
   * Share (0 to 1) of upload part PUTs that fail on purpose, answering 500 or leaving out the ETag,
   * so clients' retries can be exercised. 0 in normal use; read at every PUT, so an in-process
   * test may change it on the running app's context.
   */
  faultPartPut: number;
}

/** "demo": the demo league alone. "large": the demo league plus five big leagues, for measuring at scale. */
export type Catalogue = "demo" | "large";
export const CATALOGUES: readonly Catalogue[] = ["demo", "large"];

export const DEFAULT_PORT = 8787;
export const DEFAULT_ACCESS_TTL_SECONDS = 3600;
export const DEFAULT_REFRESH_TTL_SECONDS = 30 * 24 * 3600;
/**
 * Long enough for a second window that refreshed at the same moment, or a client whose answer was
 * lost on the way, to come back with the same refresh token; short enough that a copied token
 * presented later still ends the session.
 */
export const DEFAULT_REFRESH_REUSE_GRACE_SECONDS = 30;
export const DEFAULT_SIGNIN_CODE_TTL_SECONDS = 300;
export const DEFAULT_IDENTITY_TOKEN_TTL_SECONDS = 900;
export const DEFAULT_CORS_ORIGINS = ["rs-app://localhost", "http://127.0.0.1:5173", "http://localhost:5173"];

const here = dirname(fileURLToPath(import.meta.url));
export const DEFAULT_DATA_DIR = resolve(here, "..", "data");

export class ConfigError extends Error {}

/** One setting: its flag, its environment variable, and how the text becomes a value. */
const FLAGS = {
  host: { env: "RS_HOST" },
  port: { env: "RS_PORT" },
  data: { env: "RS_DATA_DIR" },
  "access-ttl": { env: "RS_ACCESS_TOKEN_TTL" },
  "refresh-ttl": { env: "RS_REFRESH_TOKEN_TTL" },
  "refresh-grace": { env: "RS_REFRESH_REUSE_GRACE" },
  "public-url": { env: "RS_PUBLIC_URL" },
  "cors-origins": { env: "RS_CORS_ORIGINS" },
  secret: { env: "RS_SIGNING_SECRET" },
  "code-ttl": { env: "RS_SIGNIN_CODE_TTL" },
  "identity-ttl": { env: "RS_IDENTITY_TOKEN_TTL" },
  "log-level": { env: "RS_LOG_LEVEL" },
  catalogue: { env: "RS_CATALOGUE" },
  "fault-part-put": { env: "RS_FAULT_PART_PUT" },
} as const;
type FlagName = keyof typeof FLAGS;

export const USAGE = `Options (each also read from the environment variable shown):
  --port N            listening port, 0 = any free one        RS_PORT (default ${DEFAULT_PORT})
  --host ADDR         listening address                       RS_HOST (default 127.0.0.1)
  --data DIR          data folder (database, object store)    RS_DATA_DIR (default devserver/data)
  --access-ttl S      access-token lifetime in seconds        RS_ACCESS_TOKEN_TTL (default ${DEFAULT_ACCESS_TTL_SECONDS})
  --refresh-ttl S     refresh-token lifetime in seconds       RS_REFRESH_TOKEN_TTL (default ${DEFAULT_REFRESH_TTL_SECONDS})
  --refresh-grace S   seconds a rotated refresh token still   RS_REFRESH_REUSE_GRACE (default ${DEFAULT_REFRESH_REUSE_GRACE_SECONDS}, 0 = none)
                      gets the same new pair
  --public-url URL    base of absolute asset/object URLs      RS_PUBLIC_URL (default http://127.0.0.1:<port>)
  --cors-origins A,B  extra allowed browser origins           RS_CORS_ORIGINS
  --secret TEXT       signing secret (prefer the env var)     RS_SIGNING_SECRET (default: kept in <data>/secret)
  --code-ttl S        sign-in code lifetime in seconds        RS_SIGNIN_CODE_TTL (default ${DEFAULT_SIGNIN_CODE_TTL_SECONDS})
  --identity-ttl S    registration identity token lifetime    RS_IDENTITY_TOKEN_TTL (default ${DEFAULT_IDENTITY_TOKEN_TTL_SECONDS})
  --log-level L       fatal|error|warn|info|debug             RS_LOG_LEVEL (default info)
  --catalogue NAME    demo | large (adds 5 leagues x 3        RS_CATALOGUE (default demo)
                      editions x 300 matches to the demo)
  --fault-part-put F  share of upload part PUTs that fail on  RS_FAULT_PART_PUT (default 0)
                      purpose (500 or no ETag), 0 to 1`;

function parseFlags(argv: string[]): Partial<Record<FlagName, string>> {
  const options = Object.fromEntries(
    Object.keys(FLAGS).map((name) => [name, { type: "string" as const }]),
  );
  try {
    const { values } = parseArgs({ args: argv, options, allowPositionals: false, strict: true });
    return values as Partial<Record<FlagName, string>>;
  } catch (error) {
    throw new ConfigError(`${(error as Error).message}\n${USAGE}`);
  }
}

function pick(flags: Partial<Record<FlagName, string>>, env: NodeJS.ProcessEnv, name: FlagName): string | undefined {
  const value = flags[name] ?? env[FLAGS[name].env];
  return value === undefined || value === "" ? undefined : value;
}

function integer(text: string | undefined, name: string, fallback: number, min: number, max: number): number {
  if (text === undefined) return fallback;
  if (!/^\d+$/.test(text.trim())) throw new ConfigError(`${name} must be a whole number, got "${text}"`);
  const value = Number(text);
  if (value < min || value > max) throw new ConfigError(`${name} must be between ${min} and ${max}, got ${value}`);
  return value;
}

export function catalogue(text: string | undefined): Catalogue {
  if (text === undefined) return "demo";
  const value = CATALOGUES.find((name) => name === text.trim());
  if (value === undefined) throw new ConfigError(`catalogue must be one of ${CATALOGUES.join(", ")}, got "${text}"`);
  return value;
}

/** A share from 0 to 1, written as a decimal ("0.3"). */
function share(text: string | undefined, name: string): number {
  if (text === undefined) return 0;
  if (!/^(0(\.\d+)?|1(\.0+)?|\.\d+)$/.test(text.trim())) throw new ConfigError(`${name} must be a number from 0 to 1, got "${text}"`);
  return Number(text.trim());
}

function baseUrl(text: string | undefined): string {
  if (text === undefined) return "";
  let url: URL;
  try {
    url = new URL(text);
  } catch {
    throw new ConfigError(`public URL "${text}" is not an absolute URL`);
  }
  if (url.protocol !== "http:" && url.protocol !== "https:") throw new ConfigError("public URL must be http or https");
  return url.toString().replace(/\/+$/, "");
}

function origins(extra: string | undefined): string[] {
  const list = [...DEFAULT_CORS_ORIGINS];
  for (const item of (extra ?? "").split(",").map((s) => s.trim()).filter(Boolean)) {
    if (!list.includes(item)) list.push(item);
  }
  return list;
}

/**
 * The signing secret comes from settings when given; otherwise one is made on the first start and
 * kept beside the database, readable by the owner only, so restarts keep issued URLs valid.
 */
export function loadOrCreateSecret(dataDir: string, given: string | undefined): string {
  if (given !== undefined) {
    if (given.length < 32) throw new ConfigError("the signing secret must be at least 32 characters long");
    return given;
  }
  const file = join(dataDir, "secret");
  if (existsSync(file)) {
    const stored = readFileSync(file, "utf8").trim();
    if (stored.length >= 32) return stored;
  }
  mkdirSync(dataDir, { recursive: true, mode: 0o700 });
  const secret = randomBytes(32).toString("hex");
  writeFileSync(file, `${secret}\n`, { mode: 0o600 });
  chmodSync(file, 0o600);
  return secret;
}

export function loadConfig(argv: string[], env: NodeJS.ProcessEnv = process.env): Config {
  const flags = parseFlags(argv);
  const dataDir = resolve(pick(flags, env, "data") ?? DEFAULT_DATA_DIR);
  return {
    host: pick(flags, env, "host") ?? "127.0.0.1",
    port: integer(pick(flags, env, "port"), "port", DEFAULT_PORT, 0, 65535),
    dataDir,
    accessTokenTtlSeconds: integer(pick(flags, env, "access-ttl"), "access-token lifetime", DEFAULT_ACCESS_TTL_SECONDS, 1, 10 * 365 * 86400),
    refreshTokenTtlSeconds: integer(pick(flags, env, "refresh-ttl"), "refresh-token lifetime", DEFAULT_REFRESH_TTL_SECONDS, 1, 10 * 365 * 86400),
    refreshReuseGraceSeconds: integer(pick(flags, env, "refresh-grace"), "refresh-token reuse grace", DEFAULT_REFRESH_REUSE_GRACE_SECONDS, 0, 3600),
    publicBaseUrl: baseUrl(pick(flags, env, "public-url")),
    corsOrigins: origins(pick(flags, env, "cors-origins")),
    signingSecret: loadOrCreateSecret(dataDir, pick(flags, env, "secret")),
    signInCodeTtlSeconds: integer(pick(flags, env, "code-ttl"), "sign-in code lifetime", DEFAULT_SIGNIN_CODE_TTL_SECONDS, 1, 3600),
    identityTokenTtlSeconds: integer(pick(flags, env, "identity-ttl"), "identity token lifetime", DEFAULT_IDENTITY_TOKEN_TTL_SECONDS, 1, 24 * 3600),
    logLevel: pick(flags, env, "log-level") ?? "info",
    catalogue: catalogue(pick(flags, env, "catalogue")),
    faultPartPut: share(pick(flags, env, "fault-part-put"), "fault-part-put"),
  };
}

/** Only the data folder matters to the offline commands (reset, mint-session). */
export function dataDirFromArgs(argv: string[], env: NodeJS.ProcessEnv = process.env): { dataDir: string; rest: string[] } {
  const rest: string[] = [];
  let dataDir = env.RS_DATA_DIR || DEFAULT_DATA_DIR;
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i]!;
    if (arg === "--data") {
      const value = argv[++i];
      if (!value) throw new ConfigError("--data needs a folder");
      dataDir = value;
    } else if (arg.startsWith("--data=")) {
      dataDir = arg.slice("--data=".length);
    } else {
      rest.push(arg);
    }
  }
  return { dataDir: resolve(dataDir), rest };
}
