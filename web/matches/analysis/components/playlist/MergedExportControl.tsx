import { Download, X } from 'lucide-react';
import { useEffect, useState } from 'react';
import { Button } from '../../../../core/ui/Button';
import { ProgressBar } from '../../../../core/ui/ProgressBar';
import type { DecoratedMatch } from '../../../catalogue/types';
import { useMergedExport } from '../../../clips/hooks/useMergedExport';
import './MergedExportControl.css';

/** How long a first click on cancel waits for the second one. */
export const CANCEL_CONFIRM_MS = 3000;

export interface ExportItem {
  id: string;
  videoTime: number;
}

/** A cancel that takes two clicks within a few seconds: the first arms it, the second cancels. */
function useArmedCancel(cancel: () => Promise<void>) {
  const [armed, setArmed] = useState(false);
  useEffect(() => {
    if (!armed) return;
    const timer = window.setTimeout(() => setArmed(false), CANCEL_CONFIRM_MS);
    return () => window.clearTimeout(timer);
  }, [armed]);
  const press = () => {
    if (!armed) {
      setArmed(true);
      return;
    }
    setArmed(false);
    void cancel();
  };
  return { armed, press };
}

function ExportProgress({ progress, cancel }: { progress: number; cancel: () => Promise<void> }) {
  const { armed, press } = useArmedCancel(cancel);
  const percent = Math.round(progress);
  return (
    <div className="pls-export" role="group" aria-label="Merged export">
      <span className="pls-export__label">Exporting</span>
      <span className="pls-export__percent">{percent}%</span>
      <ProgressBar className="pls-export__bar" value={percent} label="Export progress" />
      <Button
        variant={armed ? 'soft-destructive' : 'ghost'}
        size={armed ? 'sm' : 'icon-sm'}
        data-armed={armed || undefined}
        aria-label={armed ? 'Click again to cancel the export' : 'Cancel export'}
        title={armed ? 'Click again to cancel the export' : 'Cancel export'}
        onClick={press}
      >
        <X size={14} aria-hidden="true" />
        {armed && <span>Confirm</span>}
      </Button>
    </div>
  );
}

export interface MergedExportControlProps {
  match: DecoratedMatch;
  /** The playlist's actions with their video times, read when the export starts. */
  items(): ExportItem[];
  count: number;
}

/** "Export" of the whole playlist as one clip; while it runs, its progress and a cancel that asks twice. */
export function MergedExportControl({ match, items, count }: MergedExportControlProps) {
  const { start, cancel, progress, starting } = useMergedExport(match);
  if (progress !== null) return <ExportProgress progress={progress} cancel={cancel} />;
  return (
    <Button variant="default" size="sm" disabled={starting || count === 0} onClick={() => void start(items())}>
      <Download size={14} aria-hidden="true" />
      Export
    </Button>
  );
}
