import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

/** True when the module at `url` was started as the program, not imported (tests import them). */
export function isMain(url: string): boolean {
  const script = process.argv[1];
  return script !== undefined && pathToFileURL(resolve(script)).href === url;
}
