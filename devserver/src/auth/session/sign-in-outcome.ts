import type { Config } from "../../config.js";
import type { Db } from "../../db/connection.js";
import { findSignInUser, isWhitelisted, normaliseEmail } from "../../domain/users.js";
import type { Provider } from "../providers.js";
import { issueIdentityToken } from "./identity-tokens.js";
import { type ClientInfo, startSession } from "./sessions.js";
import type { TokenPair } from "./tokens.js";

export interface SignInPerson {
  email: string;
  first_name: string;
  last_name: string;
}

/** What a finished provider sign-in amounts to for this service. */
export type SignInOutcome =
  | { kind: "signed_in"; tokens: TokenPair; user: SignInPerson }
  | { kind: "new_person"; identityToken: string; whitelisted: boolean; user: SignInPerson }
  | { kind: "deactivated" };

export const DEACTIVATED = "Your account has been deactivated. Contact an administrator";

/**
 * An account holder gets a session; anyone else gets a signed identity token to register with,
 * and learns whether the address may register at all. Names of an account come from the
 * account, not from what was typed on the provider's page.
 */
export function signInOutcome(
  db: Db,
  config: Config,
  person: { provider: Provider; email: string; firstName: string; lastName: string },
  client: ClientInfo,
): SignInOutcome {
  const email = normaliseEmail(person.email);
  const user = findSignInUser(db, email);
  if (user && !user.is_active) return { kind: "deactivated" };
  if (user) {
    const { access_token, refresh_token } = startSession(db, user.id, client, config);
    return {
      kind: "signed_in",
      tokens: { access_token, refresh_token },
      user: { email: user.email, first_name: user.first_name, last_name: user.last_name },
    };
  }
  const identity = { email, provider: person.provider, first_name: person.firstName, last_name: person.lastName };
  return {
    kind: "new_person",
    identityToken: issueIdentityToken(config.signingSecret, identity, config.identityTokenTtlSeconds),
    whitelisted: isWhitelisted(db, email),
    user: { email, first_name: person.firstName, last_name: person.lastName },
  };
}
