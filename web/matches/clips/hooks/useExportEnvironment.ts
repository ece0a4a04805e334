import { useMemo } from 'react';
import { useApiClient } from '../../../core/api/apiClientContext';
import { useAuthManager } from '../../../core/auth/useAuthManager';
import { exportEnvironment, type ExportEnvironment } from '../exportEnvironment';

/** The export flows' surroundings: this screen's API client and session. */
export function useExportEnvironment(): ExportEnvironment {
  const client = useApiClient();
  const auth = useAuthManager();
  return useMemo(() => exportEnvironment({ client, token: () => auth.getStoredToken() }), [client, auth]);
}
