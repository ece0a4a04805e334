import { apiClient, type ApiClient } from '../../core/api/client';
import { authManager } from '../../core/auth/authManager';
import { exportClipToDownloads, saveFileInBrowser, type ClipExportRequest } from '../../core/host/clipExport';
import { currentPlatform, isHost, type PlatformName } from '../../core/host/platform';
import { settings } from '../../core/settings/settings';
import { toast } from '../../core/toast/toast';
import { EXPORT_TEXTS } from './exportTexts';
import type { ApiAddressSettings } from './exportUrls';

/** How the export flows speak to the user. */
export interface ExportNotifier {
  success(text: string): void;
  warn(text: string): void;
  /** Shows the failure's own message (the server's, the host's) or else `fallback`. */
  error(failure: unknown, fallback: string): void;
}

/** Everything an export flow reaches outside itself, so tests can hand in their own. */
export interface ExportEnvironment {
  client: ApiClient;
  platform(): PlatformName;
  /** Inside the desktop program the host fetches and saves; in a browser the page does. */
  inHost(): boolean;
  /** The stored session token, read when it is needed. */
  token(): string | null;
  addresses: ApiAddressSettings;
  pageOrigin(): string;
  hostExport(request: ClipExportRequest): Promise<string>;
  saveFile(file: Blob, filename: string): void;
  notify: ExportNotifier;
}

export const toastNotifier: ExportNotifier = {
  success: (text) => toast.success(text),
  warn: (text) => toast.warn(text),
  error: (failure, fallback) => toast.error(failure, fallback),
};

export function exportEnvironment(overrides: Partial<ExportEnvironment> = {}): ExportEnvironment {
  return {
    client: apiClient,
    platform: currentPlatform,
    inHost: isHost,
    token: () => authManager.getStoredToken(),
    addresses: settings,
    pageOrigin: () => window.location.origin,
    hostExport: exportClipToDownloads,
    saveFile: saveFileInBrowser,
    notify: toastNotifier,
    ...overrides,
  };
}

/** Where the host put the file, as the user knows the place. */
export function savedByHostText(platform: PlatformName): string {
  return platform === 'ios' ? EXPORT_TEXTS.savedToPhotos : EXPORT_TEXTS.savedToDownloads;
}

/** A failure whose message is the text to show. */
export function exportFailure(text: string): Error {
  return new Error(text);
}
