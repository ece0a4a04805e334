import type { Config } from "../../config.js";
import type { Db } from "../../db/connection.js";
import { createSocialUser, findSignInUser, isWhitelisted, normaliseEmail } from "../../domain/users.js";
import { badRequest, conflict, forbidden } from "../../http/errors.js";
import type { Provider } from "../providers.js";
import { identityTokenSpent, spendIdentityToken, verifyIdentityToken } from "./identity-tokens.js";
import { type ClientInfo, startSession } from "./sessions.js";
import type { SignInPerson } from "./sign-in-outcome.js";
import type { TokenPair } from "./tokens.js";

export interface Registration {
  email: string;
  firstName: string;
  lastName: string;
  gender: "male" | "female" | null;
  identityToken: string;
  provider: Provider;
}

export const NOT_WHITELISTED = "This address is not on the whitelist";
const SIGN_IN_AGAIN = "Please sign in again.";

/**
 * Creates the account a provider sign-in vouched for. The identity token is the only proof of
 * who is asking, so it must be this server's, current, unused and about this very address and
 * provider; the whitelist decides whether that person may have an account at all.
 */
export function registerSocial(db: Db, config: Config, form: Registration, client: ClientInfo): TokenPair & { user: SignInPerson } {
  const check = verifyIdentityToken(config.signingSecret, form.identityToken);
  if (!check.ok) {
    throw badRequest(
      check.reason === "expired"
        ? `This sign-in has expired. ${SIGN_IN_AGAIN}`
        : `This sign-in could not be verified. ${SIGN_IN_AGAIN}`,
    );
  }
  const email = normaliseEmail(form.email);
  if (check.identity.email !== email || check.identity.provider !== form.provider) {
    throw badRequest(`This sign-in belongs to another address or provider. ${SIGN_IN_AGAIN}`);
  }

  return db.transaction(() => {
    if (identityTokenSpent(db, check.tokenId)) throw badRequest(`This sign-in was already used. ${SIGN_IN_AGAIN}`);
    if (findSignInUser(db, email)) throw conflict("An account with this address already exists. Sign in instead.");
    if (!isWhitelisted(db, email)) throw forbidden(NOT_WHITELISTED);

    const userId = createSocialUser(db, {
      email,
      first_name: form.firstName,
      last_name: form.lastName,
      gender: form.gender,
      provider: form.provider,
    });
    spendIdentityToken(db, check.tokenId, check.expiresAt);
    const { access_token, refresh_token } = startSession(db, userId, client, config);
    return { access_token, refresh_token, user: { email, first_name: form.firstName, last_name: form.lastName } };
  })();
}
