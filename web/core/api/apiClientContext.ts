import { createContext, useContext } from 'react';
import { apiClient, type ApiClient } from './client';

/** The client screens use; tests hand in one that talks to a stand-in. */
export const ApiClientContext = createContext<ApiClient>(apiClient);

export function useApiClient(): ApiClient {
  return useContext(ApiClientContext);
}
