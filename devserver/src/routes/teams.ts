import type { FastifyPluginAsync } from "fastify";
import { z } from "zod";
import type { AppContext } from "../app-context.js";
import { caller } from "../auth/session/guard.js";
import { editionExists, type EditionTeam, getTeam, listEditionTeams, listTeams, type Team } from "../domain/competitions.js";
import { listMemberships, type Membership, teamPermissions } from "../domain/memberships.js";
import { notFound } from "../http/errors.js";
import { parse } from "../http/validate.js";

const teamListQuery = z.object({ edition_id: z.string().min(1, "edition_id must not be empty").optional() });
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
      if (!editionExists(ctx.db, query.edition_id)) throw notFound("Edition not found");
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
