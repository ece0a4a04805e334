import Fastify, { type FastifyError, type FastifyInstance, type FastifyReply } from "fastify";
import type { AppContext } from "./app-context.js";
import { requireAuth } from "./auth/session/guard.js";
import type { Config } from "./config.js";
import type { Db } from "./db/connection.js";
import { openClipWorkshop } from "./clips/workshop.js";
import { registerJsonParser } from "./http/body-parsers.js";
import { registerCors } from "./http/cors.js";
import { GENERIC_FAILURE, HttpError } from "./http/errors.js";
import { exportsDir } from "./objects/layout.js";
import { analyticsRoutes } from "./routes/analytics.js";
import { clipExportRoutes } from "./routes/clip-exports.js";
import { editionRoutes } from "./routes/editions.js";
import { healthRoutes } from "./routes/health.js";
import { leagueRoutes } from "./routes/leagues.js";
import { matchMediaRoutes } from "./routes/match-media.js";
import { matchUploadRoutes } from "./routes/match-uploads.js";
import { matchRoutes } from "./routes/matches.js";
import { objectRoutes } from "./routes/objects.js";
import { privateMatchRoutes } from "./routes/private-matches.js";
import { profileRoutes } from "./routes/profile.js";
import { scoutRoutes } from "./routes/scout.js";
import { searchRoutes } from "./routes/search.js";
import { sessionRoutes } from "./routes/sessions.js";
import { signInProviderRoutes } from "./routes/signin-provider.js";
import { teamRoutes } from "./routes/teams.js";

export const API_PREFIX = "/api/v1";

/** Framework errors with a status of their own, worded for a person. */
function frameworkMessage(error: FastifyError): string | undefined {
  switch (error.code) {
    case "FST_ERR_CTP_INVALID_MEDIA_TYPE":
      return "This content type is not accepted here; send JSON";
    case "FST_ERR_CTP_BODY_TOO_LARGE":
      return "The request body is too large";
    case "FST_ERR_CTP_INVALID_CONTENT_LENGTH":
      return "The Content-Length header does not match the body";
    case "FST_ERR_CTP_EMPTY_JSON_BODY":
    case "FST_ERR_CTP_INVALID_JSON_BODY":
      return "The request body is not valid JSON";
    case "FST_ERR_BAD_URL":
      return "The request URL is malformed";
    default:
      return undefined;
  }
}

export function buildApp(config: Config, db: Db): { app: FastifyInstance; context: AppContext } {
  const app = Fastify({
    logger: {
      level: config.logLevel,
      // Query strings are left out of logs: pre-signed URLs carry their signature there.
      serializers: {
        req: (req) => ({ method: req.method, url: (req.url ?? "").split("?")[0] }),
      },
    },
    bodyLimit: 1024 * 1024,
    return503OnClosing: true,
    // Failures before routing (a URL that does not decode) get the same body as all others.
    frameworkErrors: (error, _request, reply: FastifyReply) => {
      const status = (error as FastifyError).statusCode ?? 400;
      reply.code(status).send({ message: frameworkMessage(error as FastifyError) ?? "The request could not be read" });
    },
  });

  let listeningBase = "";
  const context: AppContext = {
    config,
    db,
    baseUrl: () => config.publicBaseUrl || listeningBase,
  };
  app.addHook("onListen", async () => {
    const address = app.server.address();
    if (address && typeof address === "object") {
      const host = address.family === "IPv6" ? `[${address.address}]` : address.address;
      listeningBase = `http://${host === "0.0.0.0" || host === "[::]" ? "127.0.0.1" : host}:${address.port}`;
    }
  });

  const clips = openClipWorkshop(exportsDir(config.dataDir), {
    downloadUrl: (jobId) => `${API_PREFIX}/exports/${jobId}/download`,
    onFailure: (jobId, error) => app.log.error({ err: error, jobId }, "clip export failed"),
  });
  // Before the listener waits for open requests: a clip being cut would otherwise hold the stop up.
  app.addHook("preClose", async () => {
    await clips.close();
  });

  registerJsonParser(app);
  registerCors(app, config.corsOrigins);

  app.setErrorHandler((error: FastifyError | HttpError, request, reply) => {
    if (error instanceof HttpError) {
      for (const [name, value] of Object.entries(error.headers)) reply.header(name, value);
      return reply.code(error.statusCode).send({ message: error.message });
    }
    const status = error.statusCode ?? 500;
    if (status >= 400 && status < 500) {
      return reply.code(status).send({ message: frameworkMessage(error) ?? error.message });
    }
    request.log.error({ err: error }, "request failed");
    return reply.code(500).send({ message: GENERIC_FAILURE });
  });

  app.setNotFoundHandler((request, reply) => {
    const path = request.url.split("?")[0];
    return reply.code(404).send({ message: `Nothing here: ${request.method} ${path}` });
  });

  // Open routes: health, the simulated provider's pages, the code exchanges, registration, token
  // refresh and sign-out carry their own checks.
  app.register(healthRoutes(context), { prefix: API_PREFIX });
  app.register(sessionRoutes(context), { prefix: API_PREFIX });
  app.register(signInProviderRoutes(context), { prefix: API_PREFIX });

  // Everything else under the API needs a valid access token.
  app.register(
    async (secured) => {
      secured.addHook("onRequest", requireAuth(db));
      secured.register(profileRoutes(context));
      secured.register(teamRoutes(context));
      secured.register(leagueRoutes(context));
      secured.register(editionRoutes(context));
      secured.register(searchRoutes(context));
      secured.register(matchRoutes(context));
      secured.register(privateMatchRoutes(context));
      secured.register(matchMediaRoutes(context));
      secured.register(matchUploadRoutes(context));
      secured.register(scoutRoutes(context));
      secured.register(analyticsRoutes(context));
      secured.register(clipExportRoutes(context, clips));
    },
    { prefix: API_PREFIX },
  );

  // The object store: images and videos, upload parts and the update feed, outside the API.
  app.register(objectRoutes(context));

  return { app, context };
}
