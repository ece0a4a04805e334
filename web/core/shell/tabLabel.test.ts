import { describe, expect, it } from 'vitest';
import { shortLabel, shortTabLabel, tabLabel } from './tabLabel';
import type { WorkspaceTab } from './workspaceStore';

describe('tab labels', () => {
  it.each<[string, string]>([
    ['Modena – Trento', 'Modena – Trento'],
    ['Fourteen chars – Exactly fifteen', 'Fourteen chars – Exactly fifte…'],
    ['Pallavolo Padova – Gas Sales Bluenergy Piacenza', 'Pallavolo Pad… – Gas Sales Blu…'],
    ['A very long single name without sides', 'A very long s…'],
    ['Short – A name of fifteen', 'Short – A name of fif…'],
    ['Ünïcödé Çhåracters – X', 'Ünïcödé Çhåra… – X'],
    ['', ''],
  ])('%j becomes %j', (label, short) => {
    expect(shortLabel(label)).toBe(short);
  });

  it.each<[WorkspaceTab, string]>([
    [{ type: 'analytics' }, 'Analytics'],
    [
      {
        type: 'admin',
        initialView: 'admin-users',
        initialEditionId: null,
        initialLeagueId: null,
        initialTeamId: null,
        initialUserId: null,
        initialMatchId: null,
        initialTab: null,
      },
      'Admin Console',
    ],
    [{ type: 'my-teams' }, 'My Teams'],
    [{ type: 'search-members' }, 'Search Members'],
    [{ type: 'notifications' }, 'Activity'],
    [{ type: 'match', matchId: '1', label: 'Pallavolo Padova – Trento' }, 'Pallavolo Padova – Trento'],
    [{ type: 'video', matchId: '1', label: 'Pallavolo Padova – Trento' }, 'Pallavolo Padova – Trento'],
  ])('%j is named %j', (tab, label) => {
    expect(tabLabel(tab)).toBe(label);
    expect(shortTabLabel(tab)).toBe(shortLabel(label));
  });

  it('keeps fixed names whole', () => {
    expect(shortTabLabel({ type: 'search-members' })).toBe('Search Members');
  });
});
