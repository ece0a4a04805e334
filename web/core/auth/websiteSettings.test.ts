import { describe, expect, it } from 'vitest';
import { readWebsiteSettings } from '../settings/settings';

// The sign-in screens' links to the public web site.
describe('web site addresses', () => {
  it.each([
    [
      'the defaults',
      {},
      {
        homeUrl: 'https://rallyscope.app',
        termsUrl: 'https://rallyscope.app/terms',
        privacyUrl: 'https://rallyscope.app/privacy',
        waitlistUrl: 'https://rallyscope.app#waitlist',
      },
    ],
    [
      'another site, with a trailing slash',
      { VITE_WEBSITE_URL: 'https://www.example.test/' },
      {
        homeUrl: 'https://www.example.test',
        termsUrl: 'https://www.example.test/terms',
        privacyUrl: 'https://www.example.test/privacy',
        waitlistUrl: 'https://www.example.test#waitlist',
      },
    ],
    [
      'legal pages hosted elsewhere',
      {
        VITE_WEBSITE_URL: 'https://www.example.test',
        VITE_TERMS_URL: 'https://legal.example.test/tos',
        VITE_PRIVACY_URL: 'https://legal.example.test/privacy.html',
      },
      {
        homeUrl: 'https://www.example.test',
        termsUrl: 'https://legal.example.test/tos',
        privacyUrl: 'https://legal.example.test/privacy.html',
        waitlistUrl: 'https://www.example.test#waitlist',
      },
    ],
  ])('with %s', (_case, env, expected) => {
    const read = readWebsiteSettings(env);
    expect(read).toEqual(expected);
    expect(Object.isFrozen(read)).toBe(true);
  });
});
