import type { FastifyPluginAsync } from "fastify";
import { z } from "zod";
import type { AppContext } from "../app-context.js";
import { caller } from "../auth/session/guard.js";
import { editionExists, getTeam, viewerOf } from "../domain/competitions.js";
import { editionVisibleTo, matchVisibleTo } from "../domain/match-access.js";
import type { MatchDetail, MatchRecord } from "../domain/match-records.js";
import {
  getMatchDetail,
  listEditionMatches,
  listUploadsInProgress,
  type MatchPage,
  pageMatches,
  type UploadInProgress,
} from "../domain/matches.js";
import { listRoster, type RosterEntry } from "../domain/rosters.js";
import { EDITION_NOT_FOUND, forbidden, MATCH_NOT_FOUND, notFound, PRIVATE_EDITION } from "../http/errors.js";
import { id } from "../http/params.js";
import { parse } from "../http/validate.js";

const PRIVATE_SQUADS = "This edition is private. You need to be a member of a participating team to view its squads.";

const wholeNumber = (name: string, fallback: number, max: number) =>
  z
    .string()
    .regex(/^\d{1,6}$/, `${name} must be a whole number`)
    .transform(Number)
    .refine((value) => value >= 1 && value <= max, `${name} must be between 1 and ${max}`)
    .optional()
    .transform((value) => value ?? fallback);

const editionParams = z.object({ editionId: id("editionId") });
const matchParams = z.object({ matchId: id("matchId") });
const pageQuery = z.object({
  page: wholeNumber("page", 1, 100_000),
  // The scout import dialog lists up to 500 of an edition's matches at once.
  limit: wholeNumber("limit", 20, 500),
  edition_id: id("edition_id").optional(),
  team_id: id("team_id").optional(),
  search: z.string().max(100, "search is too long; use at most 100 characters").optional(),
});
const rosterQuery = z.object({ team_id: id("team_id"), edition_id: id("edition_id") });

/** Bare list, newest first, with counts instead of the attached files. */
export interface EditionMatchesResponse {
  data: MatchRecord[];
}
export interface MatchPageResponse {
  data: MatchPage;
}
export interface MatchDetailResponse {
  data: MatchDetail;
}
export interface UploadsInProgressResponse {
  data: UploadInProgress[];
}
export interface RosterResponse {
  data: RosterEntry[];
}

export function matchRoutes(ctx: AppContext): FastifyPluginAsync {
  return async (app) => {
    app.get("/matches/by-edition/:editionId", async (request): Promise<EditionMatchesResponse> => {
      const { editionId } = parse(editionParams, request.params, "path");
      if (!editionExists(ctx.db, editionId)) throw notFound(EDITION_NOT_FOUND);
      if (!editionVisibleTo(ctx.db, viewerOf(ctx.db, caller(request).userId), editionId)) throw forbidden(PRIVATE_EDITION);
      return { data: listEditionMatches(ctx.db, editionId, ctx.baseUrl()) };
    });

    app.get("/matches", async (request): Promise<MatchPageResponse> => {
      const query = parse(pageQuery, request.query, "query");
      return { data: pageMatches(ctx.db, viewerOf(ctx.db, caller(request).userId), query, ctx.baseUrl()) };
    });

    app.get("/matches/:matchId", async (request): Promise<MatchDetailResponse> => {
      const { matchId } = parse(matchParams, request.params, "path");
      // A match the caller may not see answers as if it did not exist.
      if (!matchVisibleTo(ctx.db, viewerOf(ctx.db, caller(request).userId), matchId)) throw notFound(MATCH_NOT_FOUND);
      const match = getMatchDetail(ctx.db, matchId, ctx.baseUrl());
      if (!match) throw notFound(MATCH_NOT_FOUND);
      return { data: match };
    });

    app.get("/match-video-uploads/in-progress", async (request): Promise<UploadsInProgressResponse> => {
      return { data: listUploadsInProgress(ctx.db, viewerOf(ctx.db, caller(request).userId)) };
    });

    app.get("/rosters", async (request): Promise<RosterResponse> => {
      const query = parse(rosterQuery, request.query, "query");
      if (!getTeam(ctx.db, query.team_id)) throw notFound("Team not found");
      if (!editionExists(ctx.db, query.edition_id)) throw notFound(EDITION_NOT_FOUND);
      if (!editionVisibleTo(ctx.db, viewerOf(ctx.db, caller(request).userId), query.edition_id)) throw forbidden(PRIVATE_SQUADS);
      return { data: listRoster(ctx.db, query.team_id, query.edition_id) };
    });
  };
}
