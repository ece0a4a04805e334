import { QueryClientProvider, type QueryClient } from '@tanstack/react-query';
import { RouterProvider } from 'react-router';
import { queryClient as pageQueryClient } from '../core/api/queryClient';
import { AppToaster } from '../core/toast/AppToaster';
import { TooltipProvider } from '../core/ui/Tooltip';

type DataRouter = Parameters<typeof RouterProvider>[0]['router'];

export interface AppProps {
  router: DataRouter;
  queryClient?: QueryClient;
}

/**
 * The application root, outside in: the query cache, tooltips, the router
 * (whose root route owns the auth state, see AppRoot) and the toasts.
 */
export function App({ router, queryClient = pageQueryClient }: AppProps) {
  return (
    <QueryClientProvider client={queryClient}>
      <TooltipProvider>
        <RouterProvider router={router} />
      </TooltipProvider>
      <AppToaster />
    </QueryClientProvider>
  );
}
