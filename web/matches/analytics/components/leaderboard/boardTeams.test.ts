import { describe, expect, it } from 'vitest';
import { boardTeams, logoBackground, teamOf } from './boardTeams';

describe('leaderboard teams', () => {
  it.each([
    ['a plain address', 'https://cdn.example/logo.png', 'url("https://cdn.example/logo.png")'],
    ['a quote that would end the url', 'https://cdn.example/a".png', 'url("https://cdn.example/a%22.png")'],
    ['a backslash and line breaks', 'https://cdn.example/a\\b\n\r.png', 'url("https://cdn.example/a%5Cb%0A%0D.png")'],
  ])('draws %s as one quoted url', (_case, address, expected) => {
    expect(logoBackground(address).backgroundImage).toBe(expected);
  });

  it('gives a team its logo, the letter when it has none or its logo failed, and keeps an unknown team the same object', () => {
    const teams = [
      { id: 't1', name: 'Volley Aurora', logo_url: 'https://cdn.example/aurora.png' },
      { id: 't2', name: 'Laguna', logo_url: null },
      { id: 't3', name: 'Faro', logo_url: 'https://cdn.example/faro.png' },
    ];
    const byId = boardTeams(teams, new Set(['https://cdn.example/faro.png']));
    expect(byId.get('t1')).toEqual({ id: 't1', name: 'Volley Aurora', logo: logoBackground('https://cdn.example/aurora.png') });
    expect(byId.get('t2')?.logo).toBeNull();
    expect(byId.get('t3')?.logo).toBeNull();

    const stranger = teamOf(byId, 'zz');
    expect(stranger).toEqual({ id: 'zz', name: null, logo: null });
    expect(teamOf(byId, 'zz')).toBe(stranger);
    expect(teamOf(byId, 't1')).toBe(byId.get('t1'));
  });
});
