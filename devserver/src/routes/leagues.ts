import type { FastifyPluginAsync } from "fastify";
import { z } from "zod";
import type { AppContext } from "../app-context.js";
import { caller } from "../auth/session/guard.js";
import { getLeague, type League, listLeagues, viewerOf } from "../domain/competitions.js";
import { notFound } from "../http/errors.js";
import { parse } from "../http/validate.js";

const leagueParams = z.object({ leagueId: z.string().min(1) });

/** Bare list, each league with its editions. */
export interface LeagueListResponse {
  data: League[];
}
export interface LeagueResponse {
  data: League;
}

export function leagueRoutes(ctx: AppContext): FastifyPluginAsync {
  return async (app) => {
    app.get("/leagues", async (request): Promise<LeagueListResponse> => {
      return { data: listLeagues(ctx.db, viewerOf(ctx.db, caller(request).userId)) };
    });

    app.get("/leagues/:leagueId", async (request): Promise<LeagueResponse> => {
      const { leagueId } = parse(leagueParams, request.params, "path");
      const league = getLeague(ctx.db, viewerOf(ctx.db, caller(request).userId), leagueId);
      if (!league) throw notFound("League not found");
      return { data: league };
    });
  };
}
