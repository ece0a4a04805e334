import { useEffect, useState } from 'react';
import { listenFileDrops } from '../../../core/host/fileDrops';

/** The match row under a point of the web view given in physical pixels, by its key. */
function dropRowAt(x: number, y: number): string | null {
  const scale = window.devicePixelRatio || 1;
  const element = document.elementFromPoint(x / scale, y / scale);
  return element?.closest<HTMLElement>('[data-drop-match]')?.dataset.dropMatch ?? null;
}

/**
 * Files dragged onto the desktop window never reach the page as drag events;
 * the host reports where they hover instead. Returns the match row they
 * hover, and hands dropped paths to `onDrop`.
 */
export function useDesktopDropHover(onDrop: (paths: string[]) => void): string | null {
  const [hoverKey, setHoverKey] = useState<string | null>(null);
  useEffect(
    () =>
      listenFileDrops((event) => {
        if (event.type === 'leave') return setHoverKey(null);
        const key = dropRowAt(event.position.x, event.position.y);
        if (event.type === 'drop') {
          setHoverKey(null);
          if (key) onDrop(event.paths);
          return;
        }
        setHoverKey(key);
      }),
    [onDrop],
  );
  return hoverKey;
}
