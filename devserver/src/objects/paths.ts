import { realpath, stat } from "node:fs/promises";
import { resolve, sep } from "node:path";
import type { Stats } from "node:fs";
import { badRequest, notFound } from "../http/errors.js";

const INVALID_PATH = "Invalid object path";

/**
 * Turns the raw (still percent-encoded) key of a request into a path inside `root`. Each segment
 * is decoded on its own, so an encoded slash or dot-dot can never form a path step; anything that
 * could leave the folder (dot segments, empty segments, separators, NUL) is refused outright.
 */
export function resolveObjectKey(root: string, rawKey: string): string {
  if (rawKey === "") throw notFound();
  const segments = rawKey.split("/").map((segment) => {
    try {
      return decodeURIComponent(segment);
    } catch {
      throw badRequest(INVALID_PATH);
    }
  });
  return pathInside(root, segments);
}

/** The file of an object key written by the server itself ("videos/match-1.mp4"). */
export function objectPath(root: string, key: string): string {
  return pathInside(root, key.split("/"));
}

function pathInside(root: string, segments: string[]): string {
  for (const segment of segments) {
    if (segment === "" || segment === "." || segment === ".." || /[\\/\0-\x1f\x7f]/.test(segment)) {
      throw badRequest(INVALID_PATH);
    }
  }
  const base = resolve(root);
  const full = resolve(base, ...segments);
  if (!full.startsWith(base + sep)) throw badRequest(INVALID_PATH);
  return full;
}

/**
 * Stats a resolved object, following links only when they still end inside the store, so a link
 * planted in the folder cannot expose other files.
 */
export async function statObject(root: string, full: string): Promise<{ path: string; stats: Stats }> {
  let real: string;
  let realRoot: string;
  try {
    [real, realRoot] = await Promise.all([realpath(full), realpath(root)]);
  } catch {
    throw notFound();
  }
  if (!real.startsWith(realRoot + sep)) throw notFound();
  const stats = await stat(real);
  if (!stats.isFile()) throw notFound();
  return { path: real, stats };
}

/** The raw path of a request URL, without its query string. */
export function rawPath(url: string): string {
  const q = url.indexOf("?");
  return q === -1 ? url : url.slice(0, q);
}
