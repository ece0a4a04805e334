import type { FastifyRequest } from "fastify";

/** The caller's user agent, shortened; sessions keep it to tell devices apart. */
export function userAgent(request: FastifyRequest): string | undefined {
  const agent = request.headers["user-agent"];
  return typeof agent === "string" ? agent.slice(0, 300) : undefined;
}
