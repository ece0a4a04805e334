import type { FastifyPluginAsync, FastifyRequest } from "fastify";
import { z } from "zod";
import { bearerToken } from "../auth/guard.js";
import {
  revokeSession,
  rotateRefreshToken,
  sessionOfRefreshToken,
  type TokenPair,
  verifyAccessToken,
} from "../auth/sessions.js";
import { unauthorized } from "../http/errors.js";
import { parse } from "../http/validate.js";
import type { AppContext } from "../server.js";

const refreshBody = z.object({
  refresh_token: z.string().optional(),
  app_version: z.string().max(64).optional(),
});
export type RefreshRequest = z.infer<typeof refreshBody>;
export interface RefreshResponse {
  data: TokenPair;
}

const logoutBody = z.object({ refresh_token: z.unknown().optional() });
export interface LogoutResponse {
  data: { signed_out: true };
}

function userAgent(request: FastifyRequest): string | undefined {
  const agent = request.headers["user-agent"];
  return typeof agent === "string" ? agent.slice(0, 300) : undefined;
}

export function authRoutes(ctx: AppContext): FastifyPluginAsync {
  const ttl = ctx.config;
  return async (app) => {
    app.post("/refresh-token", async (request): Promise<RefreshResponse> => {
      const body = parse(refreshBody, request.body ?? {});
      if (!body.refresh_token) throw unauthorized();
      const outcome = rotateRefreshToken(
        ctx.db,
        body.refresh_token,
        { appVersion: body.app_version, userAgent: userAgent(request) },
        ttl,
      );
      if (!outcome.ok) {
        request.log.info({ reason: outcome.reason }, "refresh refused");
        throw unauthorized();
      }
      return { data: outcome.tokens };
    });

    // Sign-out always succeeds: whatever the client holds afterwards is no longer accepted.
    app.post("/auth/logout", async (request): Promise<LogoutResponse> => {
      const body = logoutBody.safeParse(request.body ?? {});
      const fromRefresh = body.success ? sessionOfRefreshToken(ctx.db, body.data.refresh_token) : null;
      const sessionId = fromRefresh ?? verifyAccessToken(ctx.db, bearerToken(request))?.sessionId ?? null;
      if (sessionId) revokeSession(ctx.db, sessionId, "signed out");
      return { data: { signed_out: true } };
    });
  };
}
