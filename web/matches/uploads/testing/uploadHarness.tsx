import { QueryClientProvider, type QueryClient, type QueryKey } from '@tanstack/react-query';
import { act, render, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { ApiClientContext } from '../../../core/api/apiClientContext';
import type { ApiClient } from '../../../core/api/client';
import { createQueryClient } from '../../../core/api/queryClient';
import { AppToaster } from '../../../core/toast/AppToaster';
import { toast } from '../../../core/toast/toast';
import { matchKeys } from '../../catalogue/api/matchQueries';
import type { UploadMatch } from '../uploadMatch';
import { useUploadsStore } from '../stores/uploadsStore';

export const MATCH: UploadMatch = {
  id: 'm1',
  edition_id: 'e1',
  is_private: false,
  home_team_name: 'Perugia',
  away_team_name: 'Modena',
};

/** A cache holding the match's detail and two lists that show it. */
export function seededQueryClient(): QueryClient {
  const queryClient = createQueryClient();
  queryClient.setQueryData(matchKeys.detail('m1'), { ...MATCH, video_count: 0 });
  queryClient.setQueryData(matchKeys.edition('e1'), [{ ...MATCH, video_count: 1 }, { id: 'm2', video_count: 4 }]);
  queryClient.setQueryData(matchKeys.private(), [{ id: 'p1', video_count: 0 }]);
  return queryClient;
}

export function isStale(queryClient: QueryClient, key: QueryKey): boolean {
  return queryClient.getQueryState(key)?.isInvalidated ?? false;
}

/** Renders a hook of the uploads feature under the given client and cache, with the toaster on screen. */
export function renderUploadHook<T>(hook: () => T, client: ApiClient, queryClient: QueryClient = seededQueryClient()) {
  useUploadsStore.setState({ tasks: {} });
  render(<AppToaster />);
  const wrapper = ({ children }: { children: ReactNode }) => (
    <ApiClientContext.Provider value={client}>
      <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>
    </ApiClientContext.Provider>
  );
  const { result } = renderHook(hook, { wrapper });
  return { queryClient, current: () => result.current };
}

/** The toasts on screen, in order. */
export function toastTexts(): string[] {
  return [...document.querySelectorAll('[data-sonner-toast] [data-title]')].map((element) => element.textContent ?? '');
}

export function dismissToasts(): void {
  act(() => toast.dismiss());
}
