import { hostBridge } from './bridge';

// The host creates the window hidden so the user never sees an empty frame;
// the page reveals it once React has painted its first render.
export function showWindowAfterFirstRender(): void {
  const host = hostBridge();
  if (!host) return;
  requestAnimationFrame(() => {
    host.invoke('plugin:window|show').catch(() => undefined);
  });
}
