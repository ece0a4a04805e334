import type { FastifyPluginAsync } from "fastify";
import { z } from "zod";
import type { AppContext } from "../app-context.js";
import { type CodeRefusal, redeemCode } from "../auth/provider/codes.js";
import { PROVIDERS, type Provider } from "../auth/providers.js";
import { bearerToken } from "../auth/session/guard.js";
import { registerSocial } from "../auth/session/registration.js";
import { revokeSession, rotateRefreshToken, sessionOfRefreshToken, verifyAccessToken } from "../auth/session/sessions.js";
import { DEACTIVATED, type SignInPerson, signInOutcome } from "../auth/session/sign-in-outcome.js";
import type { TokenPair } from "../auth/session/tokens.js";
import { userAgent } from "../http/client-info.js";
import { badRequest, forbidden, unauthorized } from "../http/errors.js";
import { parse } from "../http/validate.js";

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

const platform = z.string().regex(/^[a-z0-9_-]{1,32}$/i, "platform must be a short name such as windows").optional();
const appVersion = z.string().max(64).optional();

const exchangeQuery = z.object({
  code: z.string().min(1, "code is required").max(200),
  state: z.string().max(200).optional(),
  redirect_uri: z.string().min(1, "redirect_uri is required").max(2048),
  platform,
  app_version: appVersion,
});
export type CodeExchangeRequest = z.infer<typeof exchangeQuery>;

/** Either tokens for an account holder, or an identity to register with. */
export type CodeExchangeResponse = {
  data:
    | { exists: true; is_whitelisted: true; access_token: string; refresh_token: string; user: SignInPerson }
    | { exists: false; is_whitelisted: boolean; identity_token: string; user: SignInPerson };
};

const registerBody = z.object({
  email: z.string().min(1, "email is required").max(254),
  first_name: z.string().max(100).optional(),
  last_name: z.string().max(100).optional(),
  gender: z.unknown().optional(),
  identity_token: z.string().min(1, "identity_token is required").max(8192),
  provider: z.string().optional(),
  platform,
  app_version: z.string().min(1, "app_version is required").max(64),
});
export type RegisterSocialRequest = z.infer<typeof registerBody>;
export interface RegisterSocialResponse {
  data: TokenPair & { user: SignInPerson };
}

const SIGN_IN_AGAIN = "Please sign in again.";
const CODE_REFUSAL: Record<CodeRefusal, string> = {
  unknown: `This sign-in link is not valid. ${SIGN_IN_AGAIN}`,
  used: `This sign-in link was already used. ${SIGN_IN_AGAIN}`,
  expired: `This sign-in link has expired. ${SIGN_IN_AGAIN}`,
  redirect_mismatch: `This sign-in link was issued for another return address. ${SIGN_IN_AGAIN}`,
  state_mismatch: `This sign-in link does not match the sign-in it came from. ${SIGN_IN_AGAIN}`,
};

function providerOf(value: string | undefined): Provider {
  if (value !== undefined && (PROVIDERS as readonly string[]).includes(value)) return value as Provider;
  throw badRequest("Provider must be google or apple");
}

function gender(value: unknown): "male" | "female" | null {
  if (value === undefined || value === null || value === "") return null;
  if (value === "male" || value === "female") return value;
  throw badRequest("Gender must be male or female");
}

export function sessionRoutes(ctx: AppContext): FastifyPluginAsync {
  return async (app) => {
    app.post("/refresh-token", async (request): Promise<RefreshResponse> => {
      const body = parse(refreshBody, request.body ?? {});
      if (!body.refresh_token) throw unauthorized();
      const outcome = rotateRefreshToken(
        ctx.db,
        body.refresh_token,
        { appVersion: body.app_version, userAgent: userAgent(request) },
        ctx.config,
      );
      if (!outcome.ok) {
        request.log.info({ reason: outcome.reason }, "refresh refused");
        throw unauthorized();
      }
      return { data: outcome.tokens };
    });

    for (const provider of PROVIDERS) {
      app.get(`/auth/${provider}/callback`, async (request): Promise<CodeExchangeResponse> => {
        const query = parse(exchangeQuery, request.query, "query");
        const redeemed = redeemCode(ctx.db, {
          code: query.code,
          provider,
          redirectUri: query.redirect_uri,
          state: query.state,
        });
        if (!redeemed.ok) {
          request.log.info({ reason: redeemed.reason, provider }, "sign-in code refused");
          throw badRequest(CODE_REFUSAL[redeemed.reason]);
        }
        const outcome = signInOutcome(ctx.db, ctx.config, { provider, ...redeemed }, {
          platform: query.platform,
          appVersion: query.app_version,
          userAgent: userAgent(request),
        });
        switch (outcome.kind) {
          case "deactivated":
            throw forbidden(DEACTIVATED);
          case "signed_in":
            return { data: { exists: true, is_whitelisted: true, ...outcome.tokens, user: outcome.user } };
          case "new_person":
            return {
              data: { exists: false, is_whitelisted: outcome.whitelisted, identity_token: outcome.identityToken, user: outcome.user },
            };
        }
      });
    }

    app.post("/register/social", async (request): Promise<RegisterSocialResponse> => {
      const body = parse(registerBody, request.body ?? {});
      const firstName = (body.first_name ?? "").trim();
      const lastName = (body.last_name ?? "").trim();
      if (!firstName) throw badRequest("First name is required");
      if (!lastName) throw badRequest("Last name is required");
      const registered = registerSocial(
        ctx.db,
        ctx.config,
        {
          email: body.email,
          firstName,
          lastName,
          gender: gender(body.gender),
          identityToken: body.identity_token,
          provider: providerOf(body.provider),
        },
        { platform: body.platform, appVersion: body.app_version, userAgent: userAgent(request) },
      );
      return { data: registered };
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
