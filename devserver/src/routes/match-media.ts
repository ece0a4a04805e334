import type { FastifyPluginAsync, FastifyRequest } from "fastify";
import { z } from "zod";
import type { AppContext } from "../app-context.js";
import { caller } from "../auth/session/guard.js";
import { viewerOf } from "../domain/competitions.js";
import type { AggregationResult } from "../domain/aggregation.js";
import {
  canDeleteAllScoutFiles,
  canDeleteLegacyVideo,
  canDeleteScoutFile,
  canDeleteVideo,
  canSetPrimaryScout,
  matchVisibleTo,
} from "../domain/match-access.js";
import {
  deleteAllScoutFiles,
  deleteLegacyVideo,
  deleteScoutFile,
  deleteVideo,
  hasScoutFile,
  hasVideo,
  reAggregate,
  setPrimaryScout,
} from "../domain/match-media.js";
import { badRequest, forbidden, MATCH_NOT_FOUND, notFound } from "../http/errors.js";
import { parse } from "../http/validate.js";

const ONLY_OWN_FILES = "You can only delete files you uploaded";
const MANAGERS_ONLY = "Only match managers can do this";

const key = z.string().min(1).max(100);
const matchParams = z.object({ matchId: key });
const videoParams = z.object({ matchId: key, videoId: key });
const scoutParams = z.object({ matchId: key, scoutId: key });

export interface MediaDeletedResponse {
  data: { id: string; deleted: true };
}
export interface PrimaryScoutResponse {
  data: { id: string; is_primary: true };
}
export interface ReAggregateResponse {
  data: AggregationResult;
}

export function matchMediaRoutes(ctx: AppContext): FastifyPluginAsync {
  const { db } = ctx;
  const { dataDir } = ctx.config;

  /** The caller, once the match is known to exist for them; a hidden match answers 404 like a missing one. */
  const visibleMatch = (request: FastifyRequest, matchId: string): string => {
    const { userId } = caller(request);
    if (!matchVisibleTo(db, viewerOf(db, userId), matchId)) throw notFound(MATCH_NOT_FOUND);
    return userId;
  };

  return async (app) => {
    app.delete("/matches/:matchId/upload-video", async (request): Promise<MediaDeletedResponse> => {
      const { matchId } = parse(matchParams, request.params, "path");
      const userId = visibleMatch(request, matchId);
      if (!canDeleteLegacyVideo(db, userId, matchId)) throw forbidden(MANAGERS_ONLY);
      if (!deleteLegacyVideo(db, dataDir, matchId)) throw notFound("This match has no video");
      return { data: { id: matchId, deleted: true } };
    });

    app.delete("/matches/:matchId/videos/:videoId", async (request): Promise<MediaDeletedResponse> => {
      const { matchId, videoId } = parse(videoParams, request.params, "path");
      const userId = visibleMatch(request, matchId);
      if (!hasVideo(db, matchId, videoId)) throw notFound("Video not found");
      if (!canDeleteVideo(db, userId, matchId, videoId)) throw forbidden(ONLY_OWN_FILES);
      deleteVideo(db, dataDir, matchId, videoId);
      return { data: { id: videoId, deleted: true } };
    });

    app.delete("/matches/:matchId/upload-scout", async (request): Promise<MediaDeletedResponse> => {
      const { matchId } = parse(matchParams, request.params, "path");
      const userId = visibleMatch(request, matchId);
      if (!hasScoutFile(db, matchId)) throw notFound("This match has no scout file");
      if (!canDeleteAllScoutFiles(db, userId, matchId)) throw forbidden(ONLY_OWN_FILES);
      deleteAllScoutFiles(db, dataDir, matchId);
      return { data: { id: matchId, deleted: true } };
    });

    app.delete("/matches/:matchId/scouts/:scoutId", async (request): Promise<MediaDeletedResponse> => {
      const { matchId, scoutId } = parse(scoutParams, request.params, "path");
      const userId = visibleMatch(request, matchId);
      if (!hasScoutFile(db, matchId, scoutId)) throw notFound("Scout file not found");
      if (!canDeleteScoutFile(db, userId, matchId, scoutId)) throw forbidden(ONLY_OWN_FILES);
      deleteScoutFile(db, dataDir, matchId, scoutId);
      return { data: { id: scoutId, deleted: true } };
    });

    app.post("/admin/matches/:matchId/scouts/:scoutId/set-primary", async (request): Promise<PrimaryScoutResponse> => {
      const { matchId, scoutId } = parse(scoutParams, request.params, "path");
      const userId = visibleMatch(request, matchId);
      if (!hasScoutFile(db, matchId, scoutId)) throw notFound("Scout file not found");
      if (!canSetPrimaryScout(db, userId, matchId)) throw forbidden(MANAGERS_ONLY);
      if (setPrimaryScout(db, matchId, scoutId) === "not-parsed") {
        throw badRequest("Only a scout file that was read successfully can be primary");
      }
      return { data: { id: scoutId, is_primary: true } };
    });

    app.post("/admin/matches/:matchId/re-aggregate", async (request): Promise<ReAggregateResponse> => {
      const { matchId } = parse(matchParams, request.params, "path");
      const userId = visibleMatch(request, matchId);
      if (!canSetPrimaryScout(db, userId, matchId)) throw forbidden(MANAGERS_ONLY);
      const result = reAggregate(db, matchId);
      if (!result) throw badRequest("This match has no scout file to aggregate");
      return { data: result };
    });
  };
}
