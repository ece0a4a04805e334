import { describe, expect, it } from 'vitest';
import { absoluteApiBase, browserApiOrigin, hostApiOrigin, hostApiUrl } from './exportUrls';

const ACTION_PATH = '/matches/m1/actions/a7/export';

describe('addresses for the host', () => {
  it.each([
    ['an absolute base', 'https://api.example.com/api/v1', '', 'https://api.example.com/api/v1/matches/m1/actions/a7/export', 'https://api.example.com'],
    ['an absolute base with a port', 'http://127.0.0.1:8787/api/v1', 'https://ignored.example.com', 'http://127.0.0.1:8787/api/v1/matches/m1/actions/a7/export', 'http://127.0.0.1:8787'],
    ['a relative base behind a proxy target', '/api/v1', 'https://proxy.example.com', 'https://proxy.example.com/api/v1/matches/m1/actions/a7/export', 'https://proxy.example.com'],
    ['a proxy target with a path of its own', '/api/v1', 'https://proxy.example.com/gateway/', 'https://proxy.example.com/api/v1/matches/m1/actions/a7/export', 'https://proxy.example.com'],
    ['a relative base without a proxy target', '/api/v1', '', null, null],
    ['a relative base with a relative proxy target', '/api/v1', '/proxy', null, null],
    ['a proxy target that is no URL', '/api/v1', 'http://', null, null],
  ])('from %s', (_case, apiBaseUrl, apiProxyTarget, url, origin) => {
    const source = { apiBaseUrl, apiProxyTarget };
    expect(hostApiUrl(ACTION_PATH, source)).toBe(url);
    expect(hostApiOrigin(source)).toBe(origin);
    expect(absoluteApiBase(source) === null).toBe(url === null);
  });
});

describe("the merged file's origin in a browser", () => {
  it.each([
    ['the API origin for an absolute base', 'https://api.example.com/api/v1', 'https://api.example.com'],
    ["the page's origin for a relative base", '/api/v1', 'https://app.example.com'],
  ])('is %s', (_case, apiBaseUrl, origin) => {
    expect(browserApiOrigin({ apiBaseUrl, apiProxyTarget: 'https://proxy.example.com' }, 'https://app.example.com')).toBe(origin);
  });
});
