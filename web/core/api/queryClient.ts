import { QueryClient } from '@tanstack/react-query';
import { httpStatusOf } from './errors';

const MINUTE = 60_000;

/** One retry for failures that might pass a second time; a 4xx answer will not. */
export function retryOnceUnlessClientError(failureCount: number, error: unknown): boolean {
  const status = httpStatusOf(error);
  if (status !== undefined && status >= 400 && status < 500) return false;
  return failureCount < 1;
}

export function createQueryClient(): QueryClient {
  return new QueryClient({
    defaultOptions: {
      queries: {
        staleTime: 5 * MINUTE,
        gcTime: 30 * MINUTE,
        refetchOnWindowFocus: false,
        retry: retryOnceUnlessClientError,
      },
    },
  });
}

/** For data that changes under the user's feet: always stale, polled every minute even in the background. */
export const liveQuery = {
  staleTime: 0,
  refetchInterval: MINUTE,
  refetchIntervalInBackground: true,
  refetchOnWindowFocus: true,
} as const;

/** Refetched when the window regains focus, once the data is no longer fresh. */
export const focusQuery = {
  refetchOnWindowFocus: true,
} as const;

export const queryClient = createQueryClient();
