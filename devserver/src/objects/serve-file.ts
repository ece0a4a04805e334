import { createReadStream } from "node:fs";
import type { Stats } from "node:fs";
import type { FastifyReply, FastifyRequest } from "fastify";
import { contentTypeOf } from "./content-types.js";
import { parseRange } from "./ranges.js";

export interface ServeOptions {
  cacheControl: string;
}

function etagOf(stats: Stats): string {
  return `"${stats.size.toString(16)}-${Math.floor(stats.mtimeMs).toString(16)}"`;
}

function matchesAny(header: string, etag: string): boolean {
  if (header.trim() === "*") return true;
  return header.split(",").some((tag) => tag.trim().replace(/^W\//, "") === etag);
}

/** If-Range names the current version (by ETag or date): only then may a part be sent. */
function ifRangeHolds(header: string | undefined, etag: string, stats: Stats): boolean {
  if (header === undefined) return true;
  const value = header.trim();
  if (value.startsWith('"')) return value === etag;
  const date = Date.parse(value);
  return !Number.isNaN(date) && Math.floor(stats.mtimeMs / 1000) <= Math.floor(date / 1000);
}

/**
 * Sends a stored file: whole (200), one byte range (206) or the 416 that says which size the
 * file has, with validators so browsers and the host's downloader can cache and resume.
 */
export function serveFile(
  request: FastifyRequest,
  reply: FastifyReply,
  path: string,
  stats: Stats,
  options: ServeOptions,
): FastifyReply {
  const etag = etagOf(stats);
  reply
    .header("Accept-Ranges", "bytes")
    .header("ETag", etag)
    .header("Last-Modified", stats.mtime.toUTCString())
    .header("Cache-Control", options.cacheControl)
    .header("X-Content-Type-Options", "nosniff");

  const ifNoneMatch = request.headers["if-none-match"];
  if (typeof ifNoneMatch === "string" && matchesAny(ifNoneMatch, etag)) {
    return reply.code(304).send();
  }

  const contentType = contentTypeOf(path);
  // An uploaded SVG is a document: keep any script in it from running with this origin.
  if (contentType === "image/svg+xml") {
    reply.header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; sandbox");
  }

  const rangeHeader = request.headers.range;
  const ifRange = request.headers["if-range"];
  const range = ifRangeHolds(typeof ifRange === "string" ? ifRange : undefined, etag, stats)
    ? parseRange(typeof rangeHeader === "string" ? rangeHeader : undefined, stats.size)
    : ({ kind: "none" } as const);

  if (range.kind === "unsatisfiable") {
    return reply
      .code(416)
      .header("Content-Range", `bytes */${stats.size}`)
      .send({ message: `The requested range is outside the file (${stats.size} bytes)` });
  }

  const start = range.kind === "range" ? range.start : 0;
  const end = range.kind === "range" ? range.end : stats.size - 1;
  const length = stats.size === 0 ? 0 : end - start + 1;
  reply.header("Content-Type", contentType).header("Content-Length", String(length));
  if (range.kind === "range") {
    reply.code(206).header("Content-Range", `bytes ${start}-${end}/${stats.size}`);
  }
  if (request.method === "HEAD" || length === 0) return reply.send();
  return reply.send(createReadStream(path, { start, end }));
}
