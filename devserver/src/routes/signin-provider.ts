import type { FastifyPluginAsync, FastifyReply, FastifyRequest } from "fastify";
import { z } from "zod";
import type { AppContext } from "../app-context.js";
import { type Choice, providerRedirect, type ProviderRequest } from "../auth/provider/choice.js";
import { findPage, openPage, spendPage } from "../auth/provider/codes.js";
import { problemPage, pickerPage } from "../auth/provider/pages.js";
import { checkRedirectUri } from "../auth/provider/redirects.js";
import { PROVIDERS, type Provider } from "../auth/providers.js";
import { UNKNOWN_ADDRESS, WHITELISTED_WITHOUT_ACCOUNT } from "../demo/seed.js";
import { isEmailAddress, listSignInAccounts, normaliseEmail } from "../domain/users.js";
import { userAgent } from "../http/client-info.js";
import { sendHtml, signInHeaders } from "../http/html.js";

const text = (max: number) => z.string().max(max).optional();

const startQuery = z.object({
  redirect_uri: text(2048),
  login_hint: text(254),
  platform: z.string().regex(/^[a-z0-9_-]{1,32}$/i).optional(),
  // Apple answers with the result itself unless a code is asked for.
  response_type: z.enum(["code"]).optional(),
});

const submission = z.object({
  nonce: text(64),
  action: z.enum(["account", "email", "cancel", "decline"]).optional(),
  email: text(254),
  first_name: text(100),
  last_name: text(100),
});

/** Form posts from the provider page, and only here: the JSON API keeps refusing them. */
function formBody(body: string): Record<string, string> {
  const fields: Record<string, string> = {};
  for (const [key, value] of new URLSearchParams(body)) if (!(key in fields)) fields[key] = value;
  return fields;
}

const badRedirect = (reply: FastifyReply, given: string | undefined) =>
  sendHtml(
    reply,
    400,
    problemPage("Sign-in cannot continue", "The return address of this sign-in is not one that Rallyscope uses.", given),
  );

const badRequestPage = (reply: FastifyReply) =>
  sendHtml(reply, 400, problemPage("Sign-in cannot continue", "This sign-in request is malformed."));

const stalePage = (reply: FastifyReply) =>
  sendHtml(reply, 400, problemPage("This sign-in page has expired", "It was already used or left open too long."));

export function signInProviderRoutes(ctx: AppContext): FastifyPluginAsync {
  return async (app) => {
    app.addContentTypeParser("application/x-www-form-urlencoded", { parseAs: "string", bodyLimit: 16 * 1024 }, (_req, body, done) =>
      done(null, formBody(typeof body === "string" ? body : body.toString("utf8"))),
    );

    const client = (request: FastifyRequest) => ({ userAgent: userAgent(request) });
    const redirectTo = (reply: FastifyReply, location: string, status: 302 | 303) =>
      signInHeaders(reply).code(status).header("Location", location).send();

    // The forms post back to the path the page was served from, whatever prefix that has.
    const showPicker = (request: FastifyRequest, reply: FastifyReply, provider: Provider, nonce: string, redirectUri: string, extra: {
      status?: number;
      notice?: string;
      typed?: { email: string; firstName: string; lastName: string };
    } = {}) =>
      sendHtml(
        reply,
        extra.status ?? 200,
        pickerPage({
          provider,
          action: request.routeOptions.url ?? request.url.split("?")[0]!,
          nonce,
          redirectUri,
          accounts: listSignInAccounts(ctx.db),
          examples: { whitelisted: WHITELISTED_WITHOUT_ACCOUNT, unknown: UNKNOWN_ADDRESS },
          notice: extra.notice,
          typed: extra.typed,
        }),
      );

    for (const provider of PROVIDERS) {
      const path = `/auth/${provider}/login`;

      app.get(path, async (request, reply) => {
        const query = startQuery.safeParse(request.query);
        if (!query.success) return badRequestPage(reply);
        const redirect = checkRedirectUri(query.data.redirect_uri, ctx.config.corsOrigins);
        if (!redirect.ok) return badRedirect(reply, query.data.redirect_uri);

        const target: ProviderRequest = {
          provider,
          redirect,
          platform: query.data.platform ?? null,
          response: provider === "google" || query.data.response_type === "code" ? "code" : "result",
        };
        // A provider that already knows the person skips its page, and so does this one.
        const hint = normaliseEmail(query.data.login_hint ?? "");
        if (isEmailAddress(hint)) {
          const choice: Choice = { kind: "person", email: hint, firstName: "", lastName: "" };
          return redirectTo(reply, providerRedirect(ctx.db, ctx.config, target, choice, client(request)), 302);
        }

        const nonce = openPage(ctx.db, {
          provider,
          redirectUri: redirect.uri,
          platform: target.platform,
          response: target.response,
        });
        return showPicker(request, reply, provider, nonce, redirect.uri);
      });

      app.post(path, async (request, reply) => {
        const form = submission.safeParse(request.body ?? {});
        if (!form.success) return badRequestPage(reply);
        const { nonce, action } = form.data;
        const page = findPage(ctx.db, nonce, provider);
        if (!page || !nonce) return stalePage(reply);
        // The address comes from the page as it was opened; the form cannot change it.
        const redirect = checkRedirectUri(page.redirectUri, ctx.config.corsOrigins);
        if (!redirect.ok) return badRedirect(reply, page.redirectUri);

        let choice: Choice;
        if (action === "cancel" || action === "decline") {
          choice = { kind: action };
        } else {
          const email = normaliseEmail(form.data.email ?? "");
          const firstName = action === "email" ? (form.data.first_name ?? "").trim() : "";
          const lastName = action === "email" ? (form.data.last_name ?? "").trim() : "";
          if (!isEmailAddress(email)) {
            // The page stays usable: nothing was spent yet.
            return showPicker(request, reply, provider, nonce, page.redirectUri, {
              status: 400,
              notice: "Enter an e-mail address such as name@example.com.",
              typed: { email: form.data.email ?? "", firstName, lastName },
            });
          }
          choice = { kind: "person", email, firstName, lastName };
        }
        if (!spendPage(ctx.db, nonce)) return stalePage(reply);
        const target: ProviderRequest = { provider, redirect, platform: page.platform, response: page.response };
        return redirectTo(reply, providerRedirect(ctx.db, ctx.config, target, choice, client(request)), 303);
      });
    }
  };
}
