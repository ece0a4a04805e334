import type { CSSProperties } from 'react';
import { Toaster } from 'sonner';

export const TOAST_DURATION_MS = 4_000;
export const TOAST_MAX_WIDTH_PX = 420;

const toastStyle: CSSProperties = { maxWidth: `${TOAST_MAX_WIDTH_PX}px` };

/** Where and how long toasts show; mounted once at the root of the page. */
export function AppToaster() {
  return (
    <Toaster
      position="top-right"
      duration={TOAST_DURATION_MS}
      // Clear of a notch or status bar on phones.
      offset={{ top: 'calc(env(safe-area-inset-top, 0px) + 8px)' }}
      theme="system"
      toastOptions={{ style: toastStyle }}
    />
  );
}
