import type { FastifyPluginAsync } from "fastify";
import { z } from "zod";
import type { AppContext } from "../app-context.js";
import { caller } from "../auth/session/guard.js";
import { viewerOf } from "../domain/competitions.js";
import { search, type SearchResult } from "../domain/search.js";
import { badRequest } from "../http/errors.js";
import { parse } from "../http/validate.js";

const searchQuery = z.object({ q: z.string().optional() });

export interface SearchResponse {
  data: SearchResult;
}

export function searchRoutes(ctx: AppContext): FastifyPluginAsync {
  return async (app) => {
    app.get("/search", async (request): Promise<SearchResponse> => {
      const q = (parse(searchQuery, request.query, "query").q ?? "").trim();
      if (q.length < 2) throw badRequest("Type at least 2 characters to search");
      if (q.length > 100) throw badRequest("The search text is too long; use at most 100 characters");
      return { data: search(ctx.db, viewerOf(ctx.db, caller(request).userId), q) };
    });
  };
}
