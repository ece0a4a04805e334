import { useCallback, useEffect, useRef } from 'react';
import { useAnalysisStore } from '../analysisStore';

/**
 * Full screen for the analysis screen. The engine's full screen is asked of
 * the whole document, so menus and dialogs (drawn at the end of the page)
 * stay visible; the screen itself becomes a fixed layer over the window,
 * which is all there is when the engine refuses. `isFullscreen` in the store
 * mirrors the mode, and leaving the screen ends it.
 */
export function useScreenFullscreen() {
  const isFullscreen = useAnalysisStore((state) => state.isFullscreen);
  const viaEngine = useRef(false);

  const exit = useCallback(() => {
    useAnalysisStore.getState().setFullscreen(false);
    if (viaEngine.current && document.fullscreenElement) void document.exitFullscreen?.().catch(() => undefined);
    viaEngine.current = false;
  }, []);

  const enter = useCallback(() => {
    useAnalysisStore.getState().setFullscreen(true);
    const root = document.documentElement;
    if (!document.fullscreenEnabled || typeof root.requestFullscreen !== 'function') return;
    root.requestFullscreen().then(
      () => {
        viaEngine.current = true;
      },
      () => undefined,
    );
  }, []);

  const toggle = useCallback(() => {
    if (useAnalysisStore.getState().isFullscreen) exit();
    else enter();
  }, [enter, exit]);

  // The engine's own way out (Escape, the system's gesture) ends the mode too.
  useEffect(() => {
    const onChange = () => {
      if (document.fullscreenElement || !viaEngine.current) return;
      viaEngine.current = false;
      useAnalysisStore.getState().setFullscreen(false);
    };
    document.addEventListener('fullscreenchange', onChange);
    return () => document.removeEventListener('fullscreenchange', onChange);
  }, []);

  useEffect(() => exit, [exit]);

  return { isFullscreen, toggle, exit };
}
