import type { FastifyPluginAsync, FastifyRequest } from "fastify";
import { z } from "zod";
import type { AppContext } from "../app-context.js";
import { caller } from "../auth/session/guard.js";
import { backgroundJobs } from "../domain/background-jobs.js";
import { viewerOf } from "../domain/competitions.js";
import { canManageMatchMedia, matchVisibleTo } from "../domain/match-access.js";
import { receiveScoutUpload, type ScoutUpload } from "../domain/scout-uploads.js";
import {
  abortVideoUpload,
  completeVideoUpload,
  presignVideoPart,
  reportVideoProgress,
  startVideoUpload,
  sweepIdleUploads,
} from "../domain/video-uploads.js";
import { badRequest, forbidden, MATCH_NOT_FOUND, notFound } from "../http/errors.js";
import { formFile } from "../http/multipart.js";
import { id } from "../http/params.js";
import { parse } from "../http/validate.js";
import { MAX_PART_BYTES, MAX_PART_NUMBER } from "../objects/uploads.js";

const NO_UPLOAD_RIGHT = "You are not allowed to upload files to this match";
/** Scout files run to a few megabytes; this leaves room without letting a request fill memory. */
const SCOUT_FILE_LIMIT = 16 * 1024 * 1024;
/** How often idle uploads are looked for; they are removed once idle for an hour. */
const SWEEP_EVERY_MS = 5 * 60 * 1000;

const matchParams = z.object({ matchId: id("matchId") });
const partNumber = z.number().int("must be a whole number").min(1, "must be at least 1").max(MAX_PART_NUMBER, `must be at most ${MAX_PART_NUMBER}`);
const uploadRef = {
  key: z.string().min(1, "must not be empty").max(500, "is too long"),
  uploadId: id("uploadId"),
};
const initBody = z.object({
  fileName: z.string().trim().min(1, "must not be empty").max(255, "is too long; use at most 255 characters"),
  totalBytes: z
    .number()
    .int("must be a whole number")
    .min(1, "must be at least 1")
    .max(MAX_PART_NUMBER * MAX_PART_BYTES, "is larger than an upload can be"),
});
const presignBody = z.object({ ...uploadRef, partNumber });
const progressBody = z.object({ ...uploadRef, bytesUploaded: z.number().int("must be a whole number").min(0, "must not be negative") });
const completeBody = z.object({
  ...uploadRef,
  parts: z
    .array(z.object({ etag: z.string().min(1, "must not be empty").max(200, "is too long"), partNumber }))
    .min(1, "must name at least one part")
    .max(MAX_PART_NUMBER, "names too many parts"),
});
const abortBody = z.object(uploadRef);

export interface VideoUploadStartResponse {
  data: { uploadId: string; key: string };
}
export interface PartUrlResponse {
  data: { url: string };
}
export interface EmptyResponse {
  data: Record<string, never>;
}
export interface VideoUploadDoneResponse {
  data: { video_url: string };
}
export interface ScoutUploadResponse {
  data: ScoutUpload;
}

/** Video uploads in parts straight to the object store, and scout file uploads. */
export function matchUploadRoutes(ctx: AppContext): FastifyPluginAsync {
  const { db } = ctx;
  const { dataDir } = ctx.config;

  /** The caller, once they may upload to the match; a hidden match answers 404 like a missing one. */
  const uploader = (request: FastifyRequest, matchId: string): string => {
    const { userId } = caller(request);
    if (!matchVisibleTo(db, viewerOf(db, userId), matchId)) throw notFound(MATCH_NOT_FOUND);
    if (!canManageMatchMedia(db, userId, matchId)) throw forbidden(NO_UPLOAD_RIGHT);
    return userId;
  };

  return async (app) => {
    const jobs = backgroundJobs((name, error) => app.log.error({ err: error, job: name }, "background job failed"));
    // A client that vanished mid-upload leaves its parts behind; they go once idle for an hour,
    // and whatever a stopped server left goes at the next start.
    const sweep = () =>
      sweepIdleUploads(db, dataDir).catch((error: unknown) => app.log.error({ err: error }, "sweeping idle uploads failed"));
    void sweep();
    const timer = setInterval(sweep, SWEEP_EVERY_MS);
    timer.unref();
    app.addHook("onClose", async () => {
      clearInterval(timer);
      await jobs.drained();
    });

    // Scout files come as a form; the file stays bytes, whatever code page it was written in.
    app.addContentTypeParser("multipart/form-data", { parseAs: "buffer", bodyLimit: SCOUT_FILE_LIMIT }, (_request, body, done) =>
      done(null, body),
    );

    app.post("/matches/:matchId/upload-video/init", async (request): Promise<VideoUploadStartResponse> => {
      const { matchId } = parse(matchParams, request.params, "path");
      const userId = uploader(request, matchId);
      const { fileName, totalBytes } = parse(initBody, request.body);
      return { data: startVideoUpload(db, dataDir, { matchId, userId, fileName, totalBytes }) };
    });

    app.post("/matches/:matchId/upload-video/presign", async (request): Promise<PartUrlResponse> => {
      const { matchId } = parse(matchParams, request.params, "path");
      uploader(request, matchId);
      const { key, uploadId, partNumber: part } = parse(presignBody, request.body);
      const url = presignVideoPart(db, { matchId, uploadId, key }, part, { baseUrl: ctx.baseUrl(), secret: ctx.config.signingSecret });
      return { data: { url } };
    });

    app.post("/matches/:matchId/upload-video/progress", async (request): Promise<EmptyResponse> => {
      const { matchId } = parse(matchParams, request.params, "path");
      uploader(request, matchId);
      const { key, uploadId, bytesUploaded } = parse(progressBody, request.body);
      reportVideoProgress(db, { matchId, uploadId, key }, bytesUploaded);
      return { data: {} };
    });

    app.post("/matches/:matchId/upload-video/complete", async (request): Promise<VideoUploadDoneResponse> => {
      const { matchId } = parse(matchParams, request.params, "path");
      uploader(request, matchId);
      const { key, uploadId, parts } = parse(completeBody, request.body);
      return { data: await completeVideoUpload(db, dataDir, { matchId, uploadId, key }, parts, ctx.baseUrl()) };
    });

    app.post("/matches/:matchId/upload-video/abort", async (request): Promise<EmptyResponse> => {
      const { matchId } = parse(matchParams, request.params, "path");
      uploader(request, matchId);
      const { key, uploadId } = parse(abortBody, request.body);
      await abortVideoUpload(db, dataDir, { matchId, uploadId, key });
      return { data: {} };
    });

    app.post("/matches/:matchId/upload-scout", async (request): Promise<ScoutUploadResponse> => {
      const { matchId } = parse(matchParams, request.params, "path");
      const userId = uploader(request, matchId);
      if (!Buffer.isBuffer(request.body)) throw badRequest("scout_file is required: send the file as multipart/form-data");
      const file = formFile(request.body, request.headers["content-type"], "scout_file");
      const fileName = file.fileName.trim().slice(0, 255) || "scout.dvw";
      return { data: receiveScoutUpload(db, dataDir, { matchId, userId, fileName, bytes: file.data }, jobs, ctx.baseUrl()) };
    });
  };
}
