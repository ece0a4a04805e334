import { isAxiosError } from 'axios';
import { isRecord } from './unwrap';

export const ERROR_MESSAGES = {
  UNAUTHORIZED: 'You are not authorized to access this resource',
  SESSION_EXPIRED: 'Your session has expired. Please login again',
  NETWORK_ERROR: 'Unable to connect to the server. Please try again',
  UNEXPECTED_ERROR: 'An unexpected error occurred. Please try again',
} as const;

export const DEFAULT_ERROR_FALLBACK = 'Something went wrong';

// The back end wraps unexpected failures as "Internal server error: <cause>";
// users only need the cause.
const INTERNAL_PREFIX = /^internal\s+server\s+error:\s*/i;

// Axios's own messages ("Request failed with status code 500") mean nothing to
// a user; the caller's fallback says more.
const STATUS_CODE_MESSAGE = /status code/i;

function serverText(body: unknown): string | undefined {
  if (!isRecord(body)) return undefined;
  for (const field of ['message', 'error'] as const) {
    const text = body[field];
    if (typeof text === 'string' && text.length > 0) return text;
  }
  return undefined;
}

function capitalise(text: string): string {
  return text.charAt(0).toUpperCase() + text.slice(1);
}

/** Turns any failure into the one line shown to the user. */
export function extractErrorMessage(error: unknown, fallback: string = DEFAULT_ERROR_FALLBACK): string {
  const responseBody = isRecord(error) && isRecord(error.response) ? error.response.data : undefined;
  const text = serverText(responseBody);
  if (text !== undefined) {
    const cause = text.replace(INTERNAL_PREFIX, '');
    // A bare prefix leaves nothing worth showing.
    return cause.length > 0 ? capitalise(cause) : fallback;
  }
  if (error instanceof Error && error.message.length > 0) {
    return STATUS_CODE_MESSAGE.test(error.message) ? fallback : error.message;
  }
  return fallback;
}

export function httpStatusOf(error: unknown): number | undefined {
  return isAxiosError(error) ? error.response?.status : undefined;
}

/** A failure after which the stored session is worthless: the server refused the tokens. */
export function isSessionEnding(error: unknown): boolean {
  if (httpStatusOf(error) === 401) return true;
  return error instanceof Error && error.message === ERROR_MESSAGES.SESSION_EXPIRED;
}

/**
 * How the back end turns a refresh down: the refresh token is refused or the
 * refresh forbidden. Anything else (a server failure, a time-out, no network)
 * says nothing about the session and must not end it.
 */
export function isRefreshRefusal(error: unknown): boolean {
  return isSessionEnding(error) || httpStatusOf(error) === 403;
}

export function sessionExpiredError(): Error {
  return new Error(ERROR_MESSAGES.SESSION_EXPIRED);
}
