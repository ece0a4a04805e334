import type { FastifyPluginAsync } from "fastify";
import type { AppContext } from "../app-context.js";

export interface HealthResponse {
  data: { status: "ok" };
}

/** Answers once the server listens with a migrated database; scripts poll it to know it is up. */
export function healthRoutes(ctx: AppContext): FastifyPluginAsync {
  return async (app) => {
    app.get("/health", async (): Promise<HealthResponse> => {
      ctx.db.prepare("SELECT 1").get();
      return { data: { status: "ok" } };
    });
  };
}
