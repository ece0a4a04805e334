import { describe, expect, it } from 'vitest';
import { adminTabFromSearch, searchWithAdminView } from './panelParams';

describe('administration view in the address', () => {
  it('reads the view and its six values', () => {
    const search = new URLSearchParams('panel=admin-team-detail&panel_edition=7&panel_league=3&panel_team=9&panel_user=u&panel_match=m&panel_tab=squad');
    expect(adminTabFromSearch(search)).toEqual({
      type: 'admin',
      initialView: 'admin-team-detail',
      initialEditionId: '7',
      initialLeagueId: '3',
      initialTeamId: '9',
      initialUserId: 'u',
      initialMatchId: 'm',
      initialTab: 'squad',
    });
  });

  it.each(['', 'panel=', 'panel=settings', 'panel_edition=7'])('opens nothing for %j', (query) => {
    expect(adminTabFromSearch(new URLSearchParams(query))).toBeNull();
  });

  it('writes the view over the old one, drops empty values and keeps other keys', () => {
    const search = new URLSearchParams('q=1&panel=admin-users&panel_team=4');
    const view = { initialView: 'admin-leagues', initialEditionId: null, initialLeagueId: '3', initialTeamId: '', initialUserId: null, initialMatchId: null, initialTab: null };
    expect(searchWithAdminView(search, view).toString()).toBe('q=1&panel=admin-leagues&panel_league=3');
    expect(searchWithAdminView(search, null).toString()).toBe('q=1');
    expect(search.toString()).toBe('q=1&panel=admin-users&panel_team=4');
  });
});
