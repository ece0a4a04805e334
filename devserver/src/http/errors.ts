/** A failure meant for the client: its message is shown to the user as it is. */
export class HttpError extends Error {
  constructor(
    readonly statusCode: number,
    message: string,
    readonly headers: Record<string, string> = {},
  ) {
    super(message);
    this.name = "HttpError";
  }
}

export const SESSION_EXPIRED = "Your session has expired. Please login again";
export const GENERIC_FAILURE = "Something went wrong on our side. Please try again";
export const MATCH_NOT_FOUND = "Match not found";
export const EDITION_NOT_FOUND = "Edition not found";
/** An edition hidden from the caller answers with these words wherever its matches or teams are asked for. */
export const PRIVATE_EDITION = "This edition is private. You need to be a member of a participating team to view its matches.";

export const badRequest = (message: string) => new HttpError(400, message);
export const unauthorized = (message = SESSION_EXPIRED) => new HttpError(401, message);
export const forbidden = (message = "You are not allowed to do this") => new HttpError(403, message);
export const notFound = (message = "Not found") => new HttpError(404, message);
export const conflict = (message: string) => new HttpError(409, message);
/** Well-formed input that the current data cannot serve (a moment past the end of a video). */
export const unprocessable = (message: string) => new HttpError(422, message);
