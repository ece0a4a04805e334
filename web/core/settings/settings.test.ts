import { describe, expect, it } from 'vitest';
import packageJson from '../../package.json';
import { APP_VERSION, readSettings, resolveAssetUrl, signInBaseUrl } from './settings';

describe('runtime settings', () => {
  it('points at the local stand-in service when the build gives no addresses', () => {
    expect(readSettings({})).toEqual({
      apiBaseUrl: 'http://127.0.0.1:8787/api/v1',
      apiProxyTarget: '',
      assetsUrl: 'http://127.0.0.1:8787/assets/',
      authTokenKey: 'rallyscope_token',
      googleIosRedirectUri: '',
      googleAndroidRedirectUri: '',
      appleIosRedirectUri: 'app.rallyscope.desktop://auth/callback',
      appleDesktopRedirectUri: 'app.rallyscope.desktop://auth/callback',
    });
    expect(APP_VERSION).toBe(packageJson.version);
  });

  it('takes every address from the build variables', () => {
    const read = readSettings({
      VITE_API_BASE_URL: '/api/v1',
      VITE_API_PROXY_TARGET: 'https://api.example.test',
      VITE_ASSETS_URL: 'https://cdn.example.test/assets',
      VITE_GOOGLE_IOS_REDIRECT_URI: 'com.googleusercontent.apps.1:/oauth2redirect',
      VITE_GOOGLE_ANDROID_REDIRECT_URI: 'com.googleusercontent.apps.2:/oauth2redirect',
      VITE_APPLE_IOS_REDIRECT_URI: 'x.y://auth/callback',
      VITE_APPLE_DESKTOP_REDIRECT_URI: 'x.z://auth/callback',
    });
    expect(read).toMatchObject({
      apiBaseUrl: '/api/v1',
      apiProxyTarget: 'https://api.example.test',
      assetsUrl: 'https://cdn.example.test/assets/',
      googleIosRedirectUri: 'com.googleusercontent.apps.1:/oauth2redirect',
      googleAndroidRedirectUri: 'com.googleusercontent.apps.2:/oauth2redirect',
      appleIosRedirectUri: 'x.y://auth/callback',
      appleDesktopRedirectUri: 'x.z://auth/callback',
    });
    expect(Object.isFrozen(read)).toBe(true);
  });
});

describe('asset URLs', () => {
  const base = 'https://cdn.example.test/assets/';
  it.each([
    ['defaults/default-team.png', 'https://cdn.example.test/assets/defaults/default-team.png'],
    ['/defaults/default-team.png', 'https://cdn.example.test/assets/defaults/default-team.png'],
    ['https://img.example.test/a.png', 'https://img.example.test/a.png'],
    ['http://img.example.test/a.png', 'http://img.example.test/a.png'],
  ])('%s resolves to %s', (stored, expected) => {
    expect(resolveAssetUrl(stored, base)).toBe(expected);
  });
});

describe('sign-in base URL', () => {
  it.each([
    ['desktop', { apiBaseUrl: 'https://api.example.test/api/v1', apiProxyTarget: 'x' }, 'https://api.example.test/api/v1'],
    ['browser', { apiBaseUrl: 'https://api.example.test/api/v1', apiProxyTarget: 'x' }, 'https://api.example.test/api/v1'],
    ['desktop', { apiBaseUrl: '/api/v1', apiProxyTarget: 'https://api.example.test' }, 'https://api.example.test/api/v1'],
    ['browser', { apiBaseUrl: '/api/v1', apiProxyTarget: 'https://api.example.test' }, 'https://app.example.test/api/v1'],
  ] as const)('%s flow with %o starts at %s', (flow, source, expected) => {
    expect(signInBaseUrl(flow, source, 'https://app.example.test')).toBe(expected);
  });
});
