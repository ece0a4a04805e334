import type { Config } from "./config.js";
import type { Db } from "./db/connection.js";

/** What every route module gets: settings, the database and the public base URL. */
export interface AppContext {
  config: Config;
  db: Db;
  /** Absolute base of object URLs ("http://127.0.0.1:8787"); known once the port is. */
  baseUrl(): string;
}
