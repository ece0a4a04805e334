// Test support for the panel's parts: the real API client against a loopback
// server, a fresh query cache, and a signed-in user of the caller's choice.
import { QueryClientProvider, type QueryClient } from '@tanstack/react-query';
import { render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { ApiClientContext } from '../core/api/apiClientContext';
import { createApiClient } from '../core/api/client';
import { createQueryClient } from '../core/api/queryClient';
import { AuthContext } from '../core/auth/authContext';
import type { AuthContextValue, User } from '../core/auth/types';
import { TEST_USER } from './testUser';
import type { DecoratedMatch } from '../matches/catalogue/types';
import { DEFAULT_SAVED_ANALYSIS_STATE, INITIAL_SESSION_ANALYSIS_STATE, useAnalysisStore } from '../matches/player/analysisStore';

/** The panel's tests sign in as the whole-program harness's user. */
export const PANEL_USER = TEST_USER;

export const SUPER_ADMIN = { ...PANEL_USER, role: 'super_admin' } as User;

export const PANEL_MATCH: DecoratedMatch = {
  id: 'm1',
  edition_id: 'e1',
  home_team_id: 'th',
  away_team_id: 'ta',
  home_team_name: 'Rosso Volley',
  away_team_name: 'Blu Team',
  _home_team_name_abbr: 'Ros',
  _away_team_name_abbr: 'Blu',
  created_at: '2025-01-01T00:00:00Z',
  json_status: 'available',
  is_private: false,
  scouts: [
    { id: 's1', is_primary: true, team_match_status: 'ok', home_team_abbr: 'RSV', away_team_abbr: 'BLU' },
    {
      id: 's2',
      is_primary: false,
      team_match_status: 'mismatch',
      uploaded_by_team_id: 'ta',
      scout_home_name: 'Blu Team',
      scout_away_name: 'Verde',
    },
  ],
  videos: [{ id: 'v1', video_url: 'https://videos.test/v1.mp4' }],
};

export function resetAnalysisStore(): void {
  useAnalysisStore.setState({ ...DEFAULT_SAVED_ANALYSIS_STATE, ...INITIAL_SESSION_ANALYSIS_STATE });
}

export function renderWithApi(ui: ReactNode, origin: string, user: User | null = PANEL_USER): QueryClient {
  const client = createApiClient({ baseURL: origin });
  const queryClient = createQueryClient();
  const auth = { user, isAuthenticated: Boolean(user), isLoading: false } as AuthContextValue;
  render(
    <QueryClientProvider client={queryClient}>
      <ApiClientContext.Provider value={client}>
        <AuthContext.Provider value={auth}>{ui}</AuthContext.Provider>
      </ApiClientContext.Provider>
    </QueryClientProvider>,
  );
  return queryClient;
}
