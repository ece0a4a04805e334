import type { FastifyPluginAsync } from "fastify";
import { z } from "zod";
import type { AppContext } from "../app-context.js";
import { caller } from "../auth/session/guard.js";
import { type Edition, getEdition, listEditions, viewerOf } from "../domain/competitions.js";
import { EDITION_NOT_FOUND, notFound } from "../http/errors.js";
import { parse } from "../http/validate.js";

const editionParams = z.object({ editionId: z.string().min(1) });

/** Bare list, newest season first. */
export interface EditionListResponse {
  data: Edition[];
}
export interface EditionResponse {
  data: Edition;
}

export function editionRoutes(ctx: AppContext): FastifyPluginAsync {
  return async (app) => {
    app.get("/editions", async (request): Promise<EditionListResponse> => {
      return { data: listEditions(ctx.db, viewerOf(ctx.db, caller(request).userId)) };
    });

    app.get("/editions/:editionId", async (request): Promise<EditionResponse> => {
      const { editionId } = parse(editionParams, request.params, "path");
      const edition = getEdition(ctx.db, viewerOf(ctx.db, caller(request).userId), editionId);
      if (!edition) throw notFound(EDITION_NOT_FOUND);
      return { data: edition };
    });
  };
}
