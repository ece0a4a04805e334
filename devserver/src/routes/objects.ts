import type { FastifyPluginAsync, FastifyReply, FastifyRequest } from "fastify";
import { Readable, Writable } from "node:stream";
import { pipeline } from "node:stream/promises";
import { z } from "zod";
import type { AppContext } from "../app-context.js";
import { badRequest, HttpError } from "../http/errors.js";
import { parse } from "../http/validate.js";
import { storeDir, updatesDir } from "../objects/layout.js";
import { rawPath, resolveObjectKey, statObject } from "../objects/paths.js";
import { serveFile } from "../objects/serve-file.js";
import { updateManifest, type UpdateManifest } from "../objects/update-feed.js";
import { partFaults } from "../objects/part-faults.js";
import { parsePartNumber, storePart, verifyPartUrl } from "../objects/uploads.js";

export const ASSETS_PREFIX = "/assets/";
const PACKAGES_PREFIX = "/updates/desktop/";

// Stored objects change only by being replaced under a new name, so an hour of caching is safe;
// the ETag lets a client revalidate cheaply after that.
const OBJECT_CACHE = "public, max-age=3600";

const partParams = z.object({ uploadId: z.string(), partNumber: z.string() });
const partQuery = z.object({ expires: z.unknown().optional(), signature: z.unknown().optional() });

export interface PartUploadResponse {
  /** `etag` is left out, like the header, when a fault is injected. */
  data: { part_number: number; etag?: string; size: number };
}

/** Reads a body to its end and forgets it, so the connection stays usable. */
const discard = (body: Readable) => pipeline(body, new Writable({ write: (_chunk, _encoding, done) => done() }));

/** Serves the file under `root` named by the raw request path after `prefix`. */
async function serveFrom(root: string, prefix: string, request: FastifyRequest, reply: FastifyReply) {
  const key = rawPath(request.raw.url ?? "").slice(prefix.length);
  const { path, stats } = await statObject(root, resolveObjectKey(root, key));
  return serveFile(request, reply, path, stats, { cacheControl: OBJECT_CACHE });
}

export function objectRoutes(ctx: AppContext): FastifyPluginAsync {
  const { dataDir } = ctx.config;
  const faults = partFaults(() => ctx.config.faultPartPut);
  return async (app) => {
    // Images (logos, avatars, default pictures) and videos, with byte ranges.
    app.route({
      method: ["GET", "HEAD"],
      url: `${ASSETS_PREFIX}*`,
      handler: (request, reply) => serveFrom(storeDir(dataDir), ASSETS_PREFIX, request, reply),
    });

    app.get("/updates/desktop/latest.json", async (_request, reply): Promise<UpdateManifest> => {
      reply.header("Cache-Control", "no-cache");
      return updateManifest(dataDir, ctx.baseUrl());
    });

    app.route({
      method: ["GET", "HEAD"],
      url: `${PACKAGES_PREFIX}*`,
      handler: (request, reply) => serveFrom(`${updatesDir(dataDir)}/desktop`, PACKAGES_PREFIX, request, reply),
    });

    // Upload parts: the body is any bytes, streamed to disk as it arrives, never buffered.
    app.register(async (uploads) => {
      uploads.removeAllContentTypeParsers();
      uploads.addContentTypeParser("*", (_request, payload, done) => done(null, payload));

      uploads.put("/uploads/:uploadId/:partNumber", {
        // The signature is checked before any byte of the body is read.
        onRequest: async (request, reply) => {
          const params = parse(partParams, request.params, "path");
          const partNumber = parsePartNumber(params.partNumber);
          const query = parse(partQuery, request.query, "query");
          try {
            verifyPartUrl(ctx.db, ctx.config.signingSecret, params.uploadId, partNumber, query);
          } catch (error) {
            // The unread body would otherwise be taken for the next request on this connection.
            reply.header("Connection", "close");
            throw error;
          }
        },
        handler: async (request, reply): Promise<PartUploadResponse> => {
          const { uploadId, partNumber: text } = parse(partParams, request.params, "path");
          const partNumber = parsePartNumber(text);
          const body = request.body instanceof Readable ? request.body : Readable.from([]);
          if (request.body !== undefined && !(request.body instanceof Readable)) throw badRequest("Unreadable upload body");
          const fault = faults.next();
          if (fault === "server-error") {
            await discard(body);
            throw new HttpError(500, "The object store failed to keep this part (injected fault)");
          }
          let stored: { etag: string; size: number };
          try {
            stored = await storePart(ctx.db, dataDir, uploadId, partNumber, body);
          } catch (error) {
            reply.header("Connection", "close");
            throw error;
          }
          const { etag, size } = stored;
          if (fault === "missing-etag") return { data: { part_number: partNumber, size } };
          reply.header("ETag", etag);
          return { data: { part_number: partNumber, etag, size } };
        },
      });
    });
  };
}
