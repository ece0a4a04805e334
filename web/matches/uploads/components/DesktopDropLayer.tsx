import { FileUp } from 'lucide-react';
import { useEffect, useState } from 'react';
import { listenFileDrops } from '../../../core/host/fileDrops';
import { isDesktopHost } from '../../../core/host/platform';
import { windowScaleFactor } from '../../../core/host/windowControls';
import { dropTargetHandler, setDropHover } from '../dropTargets';
import { createDropTracker } from './dropTracker';
import { ImportDialog } from './ImportDialog';
import './DesktopDropLayer.css';

/**
 * Files dragged onto the desktop window from the file system: a hint while
 * they hover, the hovered match row highlighted, and on drop either that
 * row's own upload or the import dialog to choose the match.
 */
export function DesktopDropLayer() {
  const [hint, setHint] = useState(false);
  const [importPath, setImportPath] = useState<string | null>(null);
  const [dropCount, setDropCount] = useState(0);

  useEffect(() => {
    if (!isDesktopHost()) return undefined;
    let scale = window.devicePixelRatio || 1;
    void windowScaleFactor().then((factor) => {
      if (factor) scale = factor;
    });
    const track = createDropTracker({
      scaleFactor: () => scale,
      viewport: () => ({ width: window.innerWidth, height: window.innerHeight }),
      elementAt: (x, y) => document.elementFromPoint(x, y),
      now: () => Date.now(),
      show: (view) => {
        setHint(view.hint && view.hoveredMatchId === null);
        setDropHover(view.hoveredMatchId);
      },
      drop: (matchId, paths) => {
        const handler = matchId === null ? undefined : dropTargetHandler(matchId);
        if (handler) return handler(paths);
        // A new file starts the dialog afresh.
        setDropCount((count) => count + 1);
        setImportPath(paths[0]!);
      },
    });
    const unlisten = listenFileDrops(track);
    return () => {
      unlisten();
      setDropHover(null);
    };
  }, []);

  return (
    <>
      {hint && (
        <div className="up-drop-hint" role="status">
          <FileUp size={22} aria-hidden="true" />
          <span className="up-drop-hint__title">Drop on a match to attach</span>
          <span className="up-drop-hint__text">Or drop anywhere to choose the match</span>
        </div>
      )}
      {importPath !== null && <ImportDialog key={dropCount} path={importPath} onClose={() => setImportPath(null)} />}
    </>
  );
}
