import { z } from "zod";
import { badRequest } from "./errors.js";

/** "Field x must be …" for the first problem; enough for a person to fix the request. */
function describe(error: z.ZodError, what: string): string {
  const issue = error.issues[0];
  if (!issue) return `Invalid ${what}`;
  const field = issue.path.map(String).join(".");
  if (issue.code === "invalid_type") {
    const expected = String(issue.expected);
    const missing = /received undefined/.test(issue.message);
    if (!field) return `The ${what} must be a JSON ${expected === "object" ? "object" : expected}`;
    return missing ? `${field} is required` : `${field} must be ${article(expected)}`;
  }
  if (issue.code === "unrecognized_keys") return `Unknown field ${issue.keys.join(", ")} in the ${what}`;
  return field ? `${field}: ${issue.message}` : issue.message;
}

function article(type: string): string {
  return /^[aeiou]/.test(type) ? `an ${type}` : `a ${type}`;
}

/** Parses request input with a schema; bad input becomes a 400 with a readable message. */
export function parse<T extends z.ZodType>(schema: T, value: unknown, what = "request body"): z.infer<T> {
  const result = schema.safeParse(value);
  if (!result.success) throw badRequest(describe(result.error, what));
  return result.data;
}
