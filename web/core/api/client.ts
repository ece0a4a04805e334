import axios, { type AxiosInstance, type AxiosResponse } from 'axios';
import { settings } from '../settings/settings';

declare module 'axios' {
  interface AxiosRequestConfig {
    /** Keeps a failure of this request away from the global error hook; the caller still gets it. */
    _skipGlobalError?: boolean;
  }
}

export type GlobalErrorHook = (error: unknown) => void;

export interface ApiClient extends AxiosInstance {
  /**
   * Puts `hook` in the single global slot, replacing any earlier one. The
   * returned function empties the slot only while it still holds this hook,
   * so a late unregister cannot remove its successor.
   */
  registerGlobalErrorHook(hook: GlobalErrorHook): () => void;
}

export interface ApiClientOptions {
  baseURL: string;
  /** Local-storage key of the access token. */
  tokenKey?: string;
}

export const DEFAULT_TIMEOUT_MS = 30_000;

const METHODS_WITH_BODY = new Set(['POST', 'PUT', 'PATCH']);

function readStoredToken(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

function isFormData(body: unknown): boolean {
  return typeof FormData !== 'undefined' && body instanceof FormData;
}

async function bytesToText(data: unknown): Promise<string | undefined> {
  if (data instanceof ArrayBuffer || ArrayBuffer.isView(data)) {
    return new TextDecoder().decode(data as ArrayBuffer | ArrayBufferView);
  }
  if (typeof Blob !== 'undefined' && data instanceof Blob) {
    if (typeof data.text === 'function') return data.text();
    return new Promise<string>((resolve, reject) => {
      const reader = new FileReader();
      reader.onload = () => resolve(String(reader.result));
      reader.onerror = () => reject(reader.error);
      reader.readAsText(data);
    });
  }
  return undefined;
}

// A download asks for raw bytes, so the server's JSON error arrives as bytes
// too; decoding it lets the user see the server's message, not a generic one.
async function decodeBinaryErrorBody(response: AxiosResponse): Promise<void> {
  const contentType = String(response.headers['content-type'] ?? '').toLowerCase();
  if (!contentType.includes('application/json')) return;
  try {
    const text = await bytesToText(response.data);
    if (text !== undefined) response.data = JSON.parse(text);
  } catch {
    // Not JSON after all: the caller gets the raw body.
  }
}

export function createApiClient(options: ApiClientOptions): ApiClient {
  const tokenKey = options.tokenKey ?? settings.authTokenKey;
  const instance = axios.create({
    baseURL: options.baseURL,
    timeout: DEFAULT_TIMEOUT_MS,
    headers: { Accept: 'application/json' },
  });
  let globalErrorHook: GlobalErrorHook | null = null;

  instance.interceptors.request.use((config) => {
    // Read at send time, never cached: a request queued behind a token
    // refresh must carry the new token. The stored token also wins over a
    // caller's header, which only matters before the first token is stored.
    const token = readStoredToken(tokenKey);
    if (token) config.headers.set('Authorization', `Bearer ${token}`);

    const method = (config.method ?? 'get').toUpperCase();
    if (METHODS_WITH_BODY.has(method) && !config.headers.has('Content-Type') && !isFormData(config.data)) {
      config.headers.set('Content-Type', 'application/json');
    }
    return config;
  });

  instance.interceptors.response.use(undefined, async (error: unknown) => {
    if (axios.isAxiosError(error) && error.response) await decodeBinaryErrorBody(error.response);
    const skip = axios.isAxiosError(error) && error.config?._skipGlobalError === true;
    if (globalErrorHook && !skip) {
      try {
        globalErrorHook(error);
      } catch (hookFailure) {
        console.error('global error hook failed', hookFailure);
      }
    }
    return Promise.reject(error);
  });

  return Object.assign(instance, {
    registerGlobalErrorHook(hook: GlobalErrorHook): () => void {
      globalErrorHook = hook;
      return () => {
        if (globalErrorHook === hook) globalErrorHook = null;
      };
    },
  });
}

/** The page's one client; every REST call goes through it. */
export const apiClient: ApiClient = createApiClient({ baseURL: settings.apiBaseUrl });
