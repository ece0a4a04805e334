import type { FastifyInstance, FastifyReply, FastifyRequest } from "fastify";

const ALLOW_METHODS = "GET, POST, PUT, PATCH, DELETE, OPTIONS";
const ALLOW_HEADERS = "Authorization, Content-Type, Accept, Cache-Control, Pragma";
// A page must read ETag to complete a multipart upload, and the range headers to play video.
const EXPOSE_HEADERS = "ETag, Content-Range, Content-Length, Content-Disposition";

/**
 * Cross-origin access for the listed origins only, compared exactly (the desktop program's pages
 * come from "rs-app://localhost"). Bearer tokens travel in a header, never in cookies, so no
 * credentials mode is offered.
 */
export function registerCors(app: FastifyInstance, origins: readonly string[]): void {
  const allowed = new Set(origins);

  app.addHook("onRequest", async (request: FastifyRequest, reply: FastifyReply) => {
    reply.header("Vary", "Origin");
    const origin = request.headers.origin;
    if (typeof origin === "string" && allowed.has(origin)) {
      reply.header("Access-Control-Allow-Origin", origin);
      reply.header("Access-Control-Expose-Headers", EXPOSE_HEADERS);
    }
  });

  // Preflights of every path, including ones that do not exist (their real request then 404s).
  app.options("*", async (request, reply) => {
    const origin = request.headers.origin;
    if (typeof origin === "string" && allowed.has(origin) && request.headers["access-control-request-method"]) {
      reply
        .header("Access-Control-Allow-Methods", ALLOW_METHODS)
        .header("Access-Control-Allow-Headers", ALLOW_HEADERS)
        .header("Access-Control-Max-Age", "600");
    }
    return reply.code(204).send();
  });
}
