// Error codes that reach the sign-in screen from the providers and from our
// own flows, in words a person can act on.
const NOTICES: Readonly<Record<string, string>> = {
  login_canceled: 'Sign-in was canceled. Choose a provider to try again.',
  login_failed: 'Sign-in could not be completed. Check your connection and try again.',
  access_denied: 'Sign-in was declined by the provider. You can try again.',
};

/**
 * The notice for a code in the sign-in screen's navigation state. Any other
 * text is already a sentence (the callback screen passes its own) and is
 * shown as it came.
 */
export function loginNotice(code: unknown): string | null {
  if (typeof code !== 'string' || code.trim().length === 0) return null;
  return Object.hasOwn(NOTICES, code) ? NOTICES[code]! : code;
}
