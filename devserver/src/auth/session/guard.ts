import type { FastifyReply, FastifyRequest } from "fastify";
import type { Db } from "../../db/connection.js";
import { forbidden, unauthorized } from "../../http/errors.js";
import { type AuthContext, touchSession, verifyAccessToken } from "./sessions.js";
import { DEACTIVATED } from "./sign-in-outcome.js";

declare module "fastify" {
  interface FastifyRequest {
    /** Set by the guard on protected routes. */
    auth?: AuthContext;
  }
}

/** The token of an "Authorization: Bearer <token>" header, or undefined. */
export function bearerToken(request: FastifyRequest): string | undefined {
  const header = request.headers.authorization;
  if (typeof header !== "string") return undefined;
  const match = /^Bearer[ \t]+(\S+)[ \t]*$/i.exec(header);
  return match?.[1];
}

/**
 * onRequest hook for every protected route: the same 401 for a missing, malformed, expired or
 * revoked token, so a client cannot tell them apart and simply refreshes or signs in again.
 */
export function requireAuth(db: Db) {
  return async function guard(request: FastifyRequest, _reply: FastifyReply): Promise<void> {
    const session = verifyAccessToken(db, bearerToken(request));
    if (!session) throw unauthorized();
    if (!session.isActive) throw forbidden(DEACTIVATED);
    touchSession(db, session.sessionId);
    request.auth = { userId: session.userId, sessionId: session.sessionId };
  };
}

/** The signed-in caller; only valid behind the guard. */
export function caller(request: FastifyRequest): AuthContext {
  if (!request.auth) throw unauthorized();
  return request.auth;
}
