// Clip export: one action's clip is cut while the request waits and sent once complete; a merged
// playlist becomes a job in memory (lost on restart) that cuts each clip in turn and joins them.
// Jobs answer their owner only, keep a finished file for 30 minutes, and are killed and removed
// when the server stops. At most two ffmpeg processes run at once; the rest wait their turn.
import { createReadStream } from "node:fs";
import type { FastifyPluginAsync, FastifyReply, FastifyRequest } from "fastify";
import { z } from "zod";
import type { AppContext } from "../app-context.js";
import { caller } from "../auth/session/guard.js";
import type { ClipRequest } from "../clips/cut-window.js";
import type { MergeJobView, MergeStatus } from "../clips/merge-jobs.js";
import { planClips } from "../clips/plan.js";
import { cutSingleClip } from "../clips/single-clip.js";
import type { ClipWorkshop } from "../clips/workshop.js";
import { clipSourceOf } from "../domain/clip-exports.js";
import { viewerOf } from "../domain/competitions.js";
import { conflict, HttpError, notFound } from "../http/errors.js";
import { id } from "../http/params.js";
import { parse } from "../http/validate.js";

const JOB_NOT_FOUND = "Export not found";
const ALREADY_ENDED = "This export has already ended";
const NOT_READY: Record<Exclude<MergeStatus, "completed">, string> = {
  processing: "This export is still being cut; try again when it has completed",
  failed: "This export failed, so there is nothing to download",
  cancelled: "This export was cancelled, so there is nothing to download",
};
/** Not a real status: what the log shows for a client that left before its clip was ready. */
const CLIENT_GONE = 499;

const MAX_PADDING = 20;
const MAX_ACTIONS = 200;

const paddingSeconds = z
  .number()
  .min(0, `must be between 0 and ${MAX_PADDING} seconds`)
  .max(MAX_PADDING, `must be between 0 and ${MAX_PADDING} seconds`)
  .optional();
const padding = z.object({ before_seconds: paddingSeconds, after_seconds: paddingSeconds }).optional();
const clipBody = z.object({ video_time: z.number(), padding });
const mergeBody = z.object({
  actions: z
    .array(z.object({ action_id: id("action_id"), video_time: z.number(), padding }))
    .min(1, "actions must list at least one action")
    .max(MAX_ACTIONS, `actions may list at most ${MAX_ACTIONS} actions`),
});
const matchParams = z.object({ matchId: id("matchId") });
const actionParams = z.object({ matchId: id("matchId"), actionId: id("actionId") });
const jobParams = z.object({ matchId: id("matchId"), jobId: id("jobId") });
const downloadParams = z.object({ jobId: id("jobId") });

/** Without padding a clip starts at the action and runs three seconds past it. */
function clipRequest(item: z.infer<typeof clipBody>): ClipRequest {
  return { videoTime: item.video_time, before: item.padding?.before_seconds ?? 0, after: item.padding?.after_seconds ?? 3 };
}

/** A file name safe inside the header's quotes. */
const safeName = (text: string) => text.replace(/[^\w.-]/g, "_");

function sendVideo(reply: FastifyReply, path: string, size: number, fileName: string, onClose?: () => void): FastifyReply {
  const stream = createReadStream(path);
  if (onClose) stream.once("close", onClose);
  return reply
    .type("video/mp4")
    .header("Content-Disposition", `attachment; filename="${fileName}"`)
    .header("Content-Length", size)
    .header("Cache-Control", "no-store")
    .send(stream);
}

export interface MergeStartedResponse {
  data: { job_id: string };
}
export interface MergeStatusResponse {
  data: MergeJobView;
}
export interface MergeCancelledResponse {
  data: { job_id: string; status: "cancelled" };
}

export function clipExportRoutes(ctx: AppContext, workshop: ClipWorkshop): FastifyPluginAsync {
  const { db } = ctx;
  const { dataDir } = ctx.config;
  const viewer = (request: FastifyRequest) => viewerOf(db, caller(request).userId);

  return async (app) => {
    app.post("/matches/:matchId/actions/:actionId/export", async (request, reply) => {
      const { matchId, actionId } = parse(actionParams, request.params, "path");
      const body = parse(clipBody, request.body ?? {});
      const video = clipSourceOf(db, dataDir, viewer(request), matchId, [actionId]);
      const plan = await planClips(video, [clipRequest(body)], false);

      // A client that leaves while its clip is cut stops the cut; ffmpeg's folder goes with it.
      const left = new AbortController();
      const onClose = () => {
        if (!reply.raw.writableFinished) left.abort(new Error("the client went away"));
      };
      reply.raw.once("close", onClose);
      try {
        const clip = await cutSingleClip(workshop.bench, plan, left.signal);
        return sendVideo(reply, clip.path, clip.size, `Action_${safeName(actionId)}.mp4`, () => void clip.dispose());
      } catch (error) {
        if (left.signal.aborted) throw new HttpError(CLIENT_GONE, "The client closed the request");
        throw error;
      }
    });

    app.post("/matches/:matchId/actions/export-merge", async (request, reply): Promise<MergeStartedResponse> => {
      const { matchId } = parse(matchParams, request.params, "path");
      const { actions } = parse(mergeBody, request.body ?? {});
      const video = clipSourceOf(db, dataDir, viewer(request), matchId, actions.map((item) => item.action_id));
      const plan = await planClips(video, actions.map(clipRequest), true);
      reply.code(202);
      return { data: { job_id: workshop.merges.start(caller(request).userId, matchId, plan) } };
    });

    app.get("/matches/:matchId/actions/export-merge/:jobId/status", async (request): Promise<MergeStatusResponse> => {
      const { matchId, jobId } = parse(jobParams, request.params, "path");
      const view = workshop.merges.view(caller(request).userId, matchId, jobId);
      if (!view) throw notFound(JOB_NOT_FOUND);
      return { data: view };
    });

    app.delete("/matches/:matchId/actions/export-merge/:jobId", async (request): Promise<MergeCancelledResponse> => {
      const { matchId, jobId } = parse(jobParams, request.params, "path");
      const outcome = await workshop.merges.cancel(caller(request).userId, matchId, jobId);
      if (!outcome) throw notFound(JOB_NOT_FOUND);
      if (outcome === "finished") throw conflict(ALREADY_ENDED);
      return { data: { job_id: jobId, status: "cancelled" } };
    });

    app.get("/exports/:jobId/download", async (request, reply) => {
      const { jobId } = parse(downloadParams, request.params, "path");
      const file = workshop.merges.file(caller(request).userId, jobId);
      if (!file) throw notFound(JOB_NOT_FOUND);
      if (!file.ready) throw conflict(NOT_READY[file.status]);
      return sendVideo(reply, file.path, file.size, "Rallyscope_clips.mp4");
    });
  };
}
