import { AxiosError, AxiosHeaders } from 'axios';
import { describe, expect, it } from 'vitest';
import { ERROR_MESSAGES, extractErrorMessage, isSessionEnding } from './errors';

function failedWith(status: number, data: unknown): AxiosError {
  const config = { headers: new AxiosHeaders() };
  return new AxiosError(`Request failed with status code ${status}`, 'ERR_BAD_RESPONSE', config, undefined, {
    status,
    statusText: '',
    headers: {},
    config,
    data,
  });
}

describe('error message extraction', () => {
  it.each([
    ['prefix in mixed case with extra spaces', failedWith(500, { message: 'InTeRnAl   SERVER  error:    boom happened' }), 'Boom happened'],
    ['prefix without a space after the colon', failedWith(500, { message: 'internal server error:disk full' }), 'Disk full'],
    ['plain server message, first letter raised', failedWith(400, { message: 'email already taken' }), 'Email already taken'],
    ['`error` when there is no `message`', failedWith(403, { error: 'not a member of this team' }), 'Not a member of this team'],
    ['`error` when `message` is empty', failedWith(403, { message: '', error: 'nope' }), 'Nope'],
    ['prefix elsewhere in the text stays', failedWith(500, { message: 'Upload failed: internal server error: x' }), 'Upload failed: internal server error: x'],
    ['nothing left after the prefix', failedWith(500, { message: 'Internal server error:  ' }), 'Fallback'],
    ['a body that is not an object', failedWith(502, '<html>Bad gateway</html>'), 'Fallback'],
    ['a "status code" message', new Error('Request failed with status code 500'), 'Fallback'],
    ['a "status code" message in capitals', new Error('Unexpected STATUS CODE 418'), 'Fallback'],
    ['an exception with its own message', new Error('Network Error'), 'Network Error'],
    ['an exception without a message', new Error(''), 'Fallback'],
    ['a bare string', 'oops', 'Fallback'],
    ['nothing at all', undefined, 'Fallback'],
  ])('%s', (_case, error, expected) => {
    expect(extractErrorMessage(error, 'Fallback')).toBe(expected);
  });

  it('falls back to "Something went wrong" when the caller gives no text', () => {
    expect(extractErrorMessage(null)).toBe('Something went wrong');
  });
});

describe('standard messages', () => {
  it('keep their exact texts', () => {
    expect(ERROR_MESSAGES).toEqual({
      UNAUTHORIZED: 'You are not authorized to access this resource',
      SESSION_EXPIRED: 'Your session has expired. Please login again',
      NETWORK_ERROR: 'Unable to connect to the server. Please try again',
      UNEXPECTED_ERROR: 'An unexpected error occurred. Please try again',
    });
  });

  it.each([
    [failedWith(401, {}), true],
    [new Error(ERROR_MESSAGES.SESSION_EXPIRED), true],
    [failedWith(403, {}), false],
    [failedWith(500, {}), false],
    [new Error('Network Error'), false],
  ])('session-ending: %s → %s', (error, expected) => {
    expect(isSessionEnding(error)).toBe(expected);
  });
});
