import clsx from 'clsx';
import { HardDriveDownload, Upload, type LucideIcon } from 'lucide-react';
import { useMatch } from 'react-router';
import { matchPath } from '../../../core/routing/paths';
import {
  countTasks,
  groupSummary,
  hasOfflineCopy,
  indicatorTitle,
  type TaskGroupCount,
  type TaskKind,
  type UploadTask,
} from '../backgroundTasks';
import { useDownloadsStore } from '../downloadsStore';
import { useTasksPanel } from '../stores/tasksPanelStore';
import { useUploadTasks } from '../../uploads/uploadTasks';
import './TaskIndicators.css';

interface IndicatorProps {
  kind: TaskKind;
  icon: LucideIcon;
  count: TaskGroupCount;
  lit: boolean;
  openMatchOffline?: boolean;
}

function Indicator({ kind, icon: Icon, count, lit, openMatchOffline = false }: IndicatorProps) {
  const summary = groupSummary(count);
  const title = indicatorTitle(kind, count, openMatchOffline);
  return (
    <button
      type="button"
      className={clsx('task-indicator', lit && 'task-indicator--lit', summary?.failed && 'task-indicator--failed')}
      title={title}
      aria-label={title}
      onClick={useTasksPanel.getState().toggleMinimised}
    >
      <Icon size={13} aria-hidden="true" />
      {summary && <span>{summary.text}</span>}
    </button>
  );
}

// Whatever lies below the match's own address (its playlist too) still has it open.
const OPEN_MATCH_PATTERN = `${matchPath(':matchId')}/*`;

/**
 * The status bar's view of the background tasks, for wide windows where the
 * panel can be minimised away: uploads and offline videos, each clicked to
 * hide or show the panel.
 */
export function TaskIndicators({ uploads: givenUploads, openMatchId: shownMatchId }: { uploads?: readonly UploadTask[]; openMatchId?: string | null }) {
  const ownUploads = useUploadTasks();
  const uploads = givenUploads ?? ownUploads;
  const downloads = useDownloadsStore((state) => state.downloads);
  // A screen that shows a match without its address (a workspace tab) names it.
  const routeMatchId = useMatch(OPEN_MATCH_PATTERN)?.params.matchId;
  const openMatchId = shownMatchId ?? routeMatchId;
  const counts = countTasks(downloads, uploads);
  const openMatchOffline = hasOfflineCopy(downloads, openMatchId);
  return (
    <div className="task-indicators">
      <Indicator kind="upload" icon={Upload} count={counts.uploads} lit={counts.uploads.running > 0} />
      <Indicator
        kind="offline video"
        icon={HardDriveDownload}
        count={counts.downloads}
        lit={counts.downloads.running > 0 || openMatchOffline}
        openMatchOffline={openMatchOffline}
      />
    </div>
  );
}
