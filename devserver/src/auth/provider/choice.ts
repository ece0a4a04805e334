import type { Config } from "../../config.js";
import type { Db } from "../../db/connection.js";
import type { Provider } from "../providers.js";
import type { ClientInfo } from "../session/sessions.js";
import { DEACTIVATED, signInOutcome } from "../session/sign-in-outcome.js";
import { issueCode, newState, type ResponseMode } from "./codes.js";
import { type RedirectKind, withOutcome } from "./redirects.js";

/** What the person did on the provider's page. */
export type Choice =
  | { kind: "person"; email: string; firstName: string; lastName: string }
  | { kind: "cancel" }
  | { kind: "decline" };

export interface ProviderRequest {
  provider: Provider;
  redirect: { uri: string; kind: RedirectKind };
  platform: string | null;
  response: ResponseMode;
}

/** The error codes clients know: a cancel is quiet, a decline is reported. */
const ERROR_CODE = { cancel: "login_canceled", decline: "access_denied" } as const;

/**
 * Where the simulated provider sends the browser once the person has chosen. With a code the
 * client exchanges it; with the result (the Apple flow) the browser carries tokens or an identity
 * token straight back, as that provider's relay does.
 */
export function providerRedirect(db: Db, config: Config, request: ProviderRequest, choice: Choice, client: ClientInfo): string {
  if (request.response === "code") {
    const state = newState();
    if (choice.kind !== "person") return withOutcome(request.redirect, { error: ERROR_CODE[choice.kind], state });
    const code = issueCode(
      db,
      {
        provider: request.provider,
        redirectUri: request.redirect.uri,
        state,
        email: choice.email,
        firstName: choice.firstName,
        lastName: choice.lastName,
      },
      config.signInCodeTtlSeconds,
    );
    return withOutcome(request.redirect, { code, state });
  }

  if (choice.kind !== "person") return withOutcome(request.redirect, { error: ERROR_CODE[choice.kind] });
  const outcome = signInOutcome(db, config, { provider: request.provider, ...choice }, {
    ...client,
    platform: request.platform ?? undefined,
  });
  switch (outcome.kind) {
    case "deactivated":
      // Clients show an unknown error text as it is, so it is worded for the person.
      return withOutcome(request.redirect, { error: DEACTIVATED });
    case "signed_in":
      return withOutcome(request.redirect, {
        access_token: outcome.tokens.access_token,
        refresh_token: outcome.tokens.refresh_token,
        exists: "true",
        whitelisted: "true",
        email: outcome.user.email,
        first_name: outcome.user.first_name,
        last_name: outcome.user.last_name,
      });
    case "new_person":
      return withOutcome(request.redirect, {
        identity_token: outcome.identityToken,
        exists: "false",
        whitelisted: String(outcome.whitelisted),
        email: outcome.user.email,
        first_name: outcome.user.first_name || undefined,
        last_name: outcome.user.last_name || undefined,
      });
  }
}
