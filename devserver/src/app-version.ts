import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

const WEB_PACKAGE = fileURLToPath(new URL("../../web/package.json", import.meta.url));

/**
 * The program's version, written once in the web package: the update feed offers it when no
 * release file says otherwise, and sessions minted for tests carry it as their client version.
 */
export const APP_VERSION: string = readVersion();

function readVersion(): string {
  const { version } = JSON.parse(readFileSync(WEB_PACKAGE, "utf8")) as { version?: unknown };
  if (typeof version !== "string" || version === "") throw new Error(`${WEB_PACKAGE} names no version`);
  return version;
}
