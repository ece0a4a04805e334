import { showWindow } from './windowControls';
import { isHost } from './platform';

// How long to wait for an animation frame before showing the window anyway:
// WebKitGTK does not run animation frames for a view whose window is hidden.
const FRAME_FALLBACK_MS = 50;

// The host creates the window hidden so the user never sees an empty frame;
// the page reveals it once React has rendered for the first time.
export function showWindowAfterFirstRender(): void {
  if (!isHost()) return;
  let shown = false;
  const show = () => {
    if (shown) return;
    shown = true;
    showWindow().catch(() => undefined);
  };
  requestAnimationFrame(show);
  setTimeout(show, FRAME_FALLBACK_MS);
}
