import type { FastifyPluginAsync } from "fastify";
import { z } from "zod";
import type { AppContext } from "../app-context.js";
import { caller } from "../auth/session/guard.js";
import { viewerOf } from "../domain/competitions.js";
import { matchPlayerStats, type MatchPlayerStats } from "../domain/match-player-stats.js";
import { parse } from "../http/validate.js";

const matchParams = z.object({ matchId: z.string().min(1) });

export interface MatchPlayerStatsResponse {
  data: MatchPlayerStats;
}

/** Figures read from aggregated scout data. */
export function analyticsRoutes(ctx: AppContext): FastifyPluginAsync {
  const { db } = ctx;
  return async (app) => {
    app.get("/analytics/matches/:matchId/player-stats", async (request): Promise<MatchPlayerStatsResponse> => {
      const { matchId } = parse(matchParams, request.params, "path");
      return { data: matchPlayerStats(db, viewerOf(db, caller(request).userId), matchId) };
    });
  };
}
