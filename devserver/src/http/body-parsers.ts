import type { FastifyInstance } from "fastify";
import { badRequest } from "./errors.js";

/**
 * JSON bodies, with two differences from the default: an empty body is no body (clients send
 * "Content-Type: application/json" on body-less POSTs), and a body that does not parse gets a
 * message a person can act on. Keys like __proto__ are still refused by the default parser.
 */
export function registerJsonParser(app: FastifyInstance): void {
  const strict = app.getDefaultJsonParser("error", "error");
  app.removeContentTypeParser("application/json");
  app.addContentTypeParser("application/json", { parseAs: "string" }, (request, body, done) => {
    const text = typeof body === "string" ? body : body.toString("utf8");
    if (text.trim() === "") return done(null, undefined);
    strict(request, text, (error, value) => {
      if (error) return done(badRequest("The request body is not valid JSON"), undefined);
      done(null, value);
    });
  });
}
