import type { FastifyPluginAsync, FastifyRequest } from "fastify";
import { z } from "zod";
import type { AppContext } from "../app-context.js";
import { caller } from "../auth/session/guard.js";
import { hasGlobalPermission } from "../domain/match-access.js";
import type { MatchDetail, MatchRecord } from "../domain/match-records.js";
import { getMatchDetail, listPrivateMatches } from "../domain/matches.js";
import { createPrivateMatch, deletePrivateMatch, type PrivateMatchInput, updatePrivateMatch } from "../domain/private-matches.js";
import { forbidden, MATCH_NOT_FOUND, notFound } from "../http/errors.js";
import { parse } from "../http/validate.js";

const NO_PRIVATE_ENVIRONMENT = "You do not have access to the private environment";

/** Text that may be cleared: blank or null empties the field, absent leaves it as it is. */
const clearableText = (name: string, max: number) =>
  z
    .string()
    .max(max, `${name} is too long; use at most ${max} characters`)
    .nullable()
    .optional()
    .transform((value) => (typeof value === "string" ? value.trim() || null : value));

// The client sends the picked day at midnight UTC; any exact instant in UTC is taken as well.
const INSTANT = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})(?::(\d{2})(?:\.\d{1,3})?)?Z$/;

const date = z
  .string()
  .nullable()
  .optional()
  .transform((value, context) => {
    if (value === undefined || value === null || value.trim() === "") return value === undefined ? undefined : null;
    const parts = INSTANT.exec(value.trim());
    const instant = parts ? new Date(value.trim()) : null;
    if (!parts || !instant || Number.isNaN(instant.getTime()) || instant.getUTCDate() !== Number(parts[3])) {
      context.addIssue({ code: "custom", message: "date must be a day like 2025-11-02T00:00:00Z" });
      return z.NEVER;
    }
    return instant.toISOString();
  });

const body = z.object({
  opponent_name: clearableText("opponent_name", 120),
  location: clearableText("location", 200),
  date,
});
const matchParams = z.object({ matchId: z.string().min(1).max(100) });

export interface PrivateMatchListResponse {
  data: MatchRecord[];
}
export interface PrivateMatchResponse {
  data: MatchDetail;
}
export interface DeletedResponse {
  data: { id: string; deleted: true };
}

/** Keys the client left out stay out, so an edit only touches what was sent. */
function input(request: FastifyRequest): PrivateMatchInput {
  const parsed = parse(body, request.body);
  const result: PrivateMatchInput = {};
  if (parsed.opponent_name !== undefined) result.opponent_name = parsed.opponent_name;
  if (parsed.location !== undefined) result.location = parsed.location;
  if (parsed.date !== undefined) result.date = parsed.date;
  return result;
}

export function privateMatchRoutes(ctx: AppContext): FastifyPluginAsync {
  const owner = (request: FastifyRequest): string => {
    const { userId } = caller(request);
    if (!hasGlobalPermission(ctx.db, userId, "private_environment")) throw forbidden(NO_PRIVATE_ENVIRONMENT);
    return userId;
  };
  const detail = (matchId: string): MatchDetail => {
    const match = getMatchDetail(ctx.db, matchId, ctx.baseUrl());
    if (!match) throw notFound(MATCH_NOT_FOUND);
    return match;
  };

  return async (app) => {
    app.get("/private-environment/matches", async (request): Promise<PrivateMatchListResponse> => {
      return { data: listPrivateMatches(ctx.db, owner(request), ctx.baseUrl()) };
    });

    app.post("/private-environment/matches", async (request, reply): Promise<PrivateMatchResponse> => {
      const userId = owner(request);
      const matchId = createPrivateMatch(ctx.db, userId, input(request));
      reply.code(201);
      return { data: detail(matchId) };
    });

    app.put("/private-environment/matches/:matchId", async (request): Promise<PrivateMatchResponse> => {
      const userId = owner(request);
      const { matchId } = parse(matchParams, request.params, "path");
      if (!updatePrivateMatch(ctx.db, userId, matchId, input(request))) throw notFound(MATCH_NOT_FOUND);
      return { data: detail(matchId) };
    });

    app.delete("/private-environment/matches/:matchId", async (request): Promise<DeletedResponse> => {
      const userId = owner(request);
      const { matchId } = parse(matchParams, request.params, "path");
      if (!deletePrivateMatch(ctx.db, ctx.config.dataDir, userId, matchId)) throw notFound(MATCH_NOT_FOUND);
      return { data: { id: matchId, deleted: true } };
    });
  };
}
