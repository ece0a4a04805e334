import { useEffect } from 'react';
import { useSearchPalette } from './searchPaletteStore';
import { useSettingsDialog } from './settingsDialogStore';
import { shortcutFor } from './shortcuts';
import { useUiScale } from './uiScaleStore';

/** The shell's keyboard shortcuts, listened for on the whole window. */
export function useGlobalShortcuts(target: Window = window): void {
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const action = shortcutFor(event);
      if (!action) return;
      // The web view would otherwise zoom or act on its own as well.
      event.preventDefault();
      switch (action) {
        case 'toggle-search':
          useSearchPalette.getState().togglePalette();
          break;
        case 'scale-up':
          useUiScale.getState().stepUiScale(1);
          break;
        case 'scale-down':
          useUiScale.getState().stepUiScale(-1);
          break;
        case 'scale-reset':
          useUiScale.getState().resetUiScale();
          break;
        case 'open-settings':
          useSettingsDialog.getState().openSettings('appearance');
          break;
      }
    };
    target.addEventListener('keydown', onKeyDown);
    return () => target.removeEventListener('keydown', onKeyDown);
  }, [target]);
}
