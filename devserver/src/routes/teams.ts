import type { FastifyPluginAsync } from "fastify";
import { z } from "zod";
import type { AppContext } from "../app-context.js";
import { caller } from "../auth/session/guard.js";
import {
  editionExists,
  type EditionTeam,
  getTeam,
  listEditionTeams,
  listTeams,
  type Team,
  viewerOf,
} from "../domain/competitions.js";
import { editionVisibleTo } from "../domain/match-access.js";
import { listMemberships, type Membership, teamPermissions } from "../domain/memberships.js";
import { EDITION_NOT_FOUND, forbidden, notFound, PRIVATE_EDITION } from "../http/errors.js";
import { id } from "../http/params.js";
import { parse } from "../http/validate.js";

const teamListQuery = z.object({ edition_id: id("edition_id").optional() });
const teamParams = z.object({ teamId: z.string().min(1) });
const permissionsQuery = z.object({ edition_id: z.string().min(1, "edition_id must not be empty") });

/** Bare list; with edition_id, the teams taking part in that edition with their member counts. */
export interface TeamListResponse {
  data: Team[] | EditionTeam[];
}
export interface TeamResponse {
  data: Team;
}
/** Wrapped under `memberships`. */
export interface MyMembershipsResponse {
  data: { memberships: Membership[] };
}
export interface MyPermissionsResponse {
  data: { permissions: string[] };
}

export function teamRoutes(ctx: AppContext): FastifyPluginAsync {
  return async (app) => {
    app.get("/teams", async (request): Promise<TeamListResponse> => {
      const query = parse(teamListQuery, request.query, "query");
      if (query.edition_id === undefined) return { data: listTeams(ctx.db) };
      // An edition's teams are hidden exactly as its matches are.
      if (!editionExists(ctx.db, query.edition_id)) throw notFound(EDITION_NOT_FOUND);
      if (!editionVisibleTo(ctx.db, viewerOf(ctx.db, caller(request).userId), query.edition_id)) throw forbidden(PRIVATE_EDITION);
      return { data: listEditionTeams(ctx.db, query.edition_id) };
    });

    app.get("/teams/my-memberships", async (request): Promise<MyMembershipsResponse> => {
      return { data: { memberships: listMemberships(ctx.db, caller(request).userId) } };
    });

    app.get("/teams/:teamId", async (request): Promise<TeamResponse> => {
      const { teamId } = parse(teamParams, request.params, "path");
      const team = getTeam(ctx.db, teamId);
      if (!team) throw notFound("Team not found");
      return { data: team };
    });

    app.get("/teams/:teamId/my-permissions", async (request): Promise<MyPermissionsResponse> => {
      const { teamId } = parse(teamParams, request.params, "path");
      const { edition_id } = parse(permissionsQuery, request.query, "query");
      if (!getTeam(ctx.db, teamId)) throw notFound("Team not found");
      return { data: { permissions: teamPermissions(ctx.db, caller(request).userId, teamId, edition_id) } };
    });
  };
}
