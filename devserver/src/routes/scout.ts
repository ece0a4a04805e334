import type { FastifyPluginAsync, FastifyRequest } from "fastify";
import { z } from "zod";
import type { AppContext } from "../app-context.js";
import { caller } from "../auth/session/guard.js";
import { viewerOf } from "../domain/competitions.js";
import { forbidden, notFound } from "../http/errors.js";
import { parse } from "../http/validate.js";
import { attackChart, type AttackChartEntry } from "../scout/attack-chart.js";
import { fileStats } from "../domain/scout-file-stats.js";
import { filterFromBody, filterFromQuery, selectActions } from "../scout/filters.js";
import {
  getSet,
  listActionsOfPoint,
  listActionsOfSet,
  listPoints,
  listSets,
  loadScoutTree,
  setVideoSyncOffset,
} from "../domain/scout-queries.js";
import type { ScoutActionRecord, ScoutPointRecord, ScoutPreview, ScoutSetRecord, ScoutSummary } from "../scout/records.js";
import { pointInView, scoutFileOf, scoutIdOf, setInView, type ScoutFileRef } from "../domain/scout-access.js";
import { sequence, type SequenceEntry, type SequenceKind } from "../scout/sequences.js";
import type { MatchStats } from "../scout/stats.js";
import { previewOf, summarizeScout } from "../domain/scout-store.js";
import { canSyncScout } from "../domain/scout-sync-right.js";

const matchParams = z.object({ matchId: z.string().min(1) });
const setParams = z.object({ setId: z.string().min(1) });
const pointParams = z.object({ pointId: z.string().min(1) });
/** A scout clock is a time of day, so an offset never needs to reach beyond one day either way. */
const offsetBody = z.strictObject({
  video_sync_offset: z.number().min(-86_400, "must be within a day").max(86_400, "must be within a day"),
});

export interface ScoutSetsResponse {
  data: ScoutSetRecord[];
}
export interface ScoutSetResponse {
  data: ScoutSetRecord;
}
export interface ScoutPointsResponse {
  data: ScoutPointRecord[];
}
export interface ScoutActionsResponse {
  data: ScoutActionRecord[];
}
export interface ScoutSummaryResponse {
  data: ScoutSummary;
}
export interface ScoutPreviewResponse {
  data: ScoutPreview;
}
export interface ScoutStatsResponse {
  data: MatchStats;
}
export interface SequenceResponse {
  data: SequenceEntry[];
}
export interface AttackChartResponse {
  data: AttackChartEntry[];
}

const SEQUENCES: Record<string, SequenceKind> = {
  "serve-sequence": "serve",
  "reception-sequence": "reception",
  "attack-sequence": "attack",
  "setter-sequence": "setter",
};

export function scoutRoutes(ctx: AppContext): FastifyPluginAsync {
  const { db } = ctx;
  const viewer = (request: FastifyRequest) => viewerOf(db, caller(request).userId);
  const fileOf = (request: FastifyRequest): ScoutFileRef => {
    const { matchId } = parse(matchParams, request.params, "path");
    return scoutFileOf(db, viewer(request), matchId, scoutIdOf(request.query));
  };

  return async (app) => {
    app.get("/matches/:matchId/scout/sets", async (request): Promise<ScoutSetsResponse> => {
      const file = fileOf(request);
      // Asking for one file by id is how the client says it wants the whole file in one go.
      return { data: scoutIdOf(request.query) === undefined ? listSets(db, file.id) : loadScoutTree(db, file.id) };
    });

    app.get("/matches/scout/sets/:setId/points", async (request): Promise<ScoutPointsResponse> => {
      const { setId } = parse(setParams, request.params, "path");
      return { data: listPoints(db, setInView(db, viewer(request), setId).setId) };
    });

    app.get("/matches/scout/sets/:setId/actions", async (request): Promise<ScoutActionsResponse> => {
      const { setId } = parse(setParams, request.params, "path");
      return { data: listActionsOfSet(db, setInView(db, viewer(request), setId).setId) };
    });

    app.get("/matches/scout/points/:pointId/actions", async (request): Promise<ScoutActionsResponse> => {
      const { pointId } = parse(pointParams, request.params, "path");
      return { data: listActionsOfPoint(db, pointInView(db, viewer(request), pointId).pointId) };
    });

    app.patch("/matches/scout/sets/:setId/offset", async (request): Promise<ScoutSetResponse> => {
      const { setId } = parse(setParams, request.params, "path");
      const set = setInView(db, viewer(request), setId);
      if (!canSyncScout(db, caller(request).userId, set.matchId)) {
        throw forbidden("You are not allowed to sync this match's scout data with its video");
      }
      const { video_sync_offset } = parse(offsetBody, request.body ?? {});
      setVideoSyncOffset(db, set.setId, video_sync_offset);
      return { data: getSet(db, set.setId)! };
    });

    app.get("/matches/:matchId/scout/actions/search", async (request): Promise<ScoutActionsResponse> => {
      const file = fileOf(request);
      return { data: selectActions(loadScoutTree(db, file.id), filterFromQuery(request.query)) };
    });

    app.post("/matches/:matchId/scout/actions/search", async (request): Promise<ScoutActionsResponse> => {
      const file = fileOf(request);
      return { data: selectActions(loadScoutTree(db, file.id), filterFromBody(request.body)) };
    });

    app.get("/matches/:matchId/scout/summary", async (request): Promise<ScoutSummaryResponse> => {
      const summary = summarizeScout(db, fileOf(request).id);
      if (!summary) throw notFound("This scout file holds no sets");
      return { data: summary };
    });

    app.get("/matches/:matchId/scout/preview", async (request): Promise<ScoutPreviewResponse> => {
      return { data: previewOf(fileOf(request).headerJson) };
    });

    app.get("/matches/:matchId/scout/stats", async (request): Promise<ScoutStatsResponse> => {
      const file = fileOf(request);
      return { data: fileStats(db, file, filterFromQuery(request.query)) };
    });

    app.post("/matches/:matchId/scout/stats", async (request): Promise<ScoutStatsResponse> => {
      const file = fileOf(request);
      return { data: fileStats(db, file, filterFromBody(request.body)) };
    });

    for (const [path, kind] of Object.entries(SEQUENCES)) {
      app.get(`/matches/:matchId/scout/${path}`, async (request): Promise<SequenceResponse> => {
        return { data: sequence(kind, loadScoutTree(db, fileOf(request).id)) };
      });
    }

    app.get("/matches/:matchId/scout/attack-chart", async (request): Promise<AttackChartResponse> => {
      return { data: attackChart(loadScoutTree(db, fileOf(request).id)) };
    });
  };
}
