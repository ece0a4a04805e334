import clsx from 'clsx';
import { CircleAlert, CloudDownload, GripHorizontal, Minus, Upload, type LucideIcon } from 'lucide-react';
import { useEffect, useRef, type MouseEvent, type ReactNode } from 'react';
import { useNavigate } from 'react-router';
import { matchPath } from '../../../core/routing/paths';
import { pageRectOf, pageViewport } from '../../../core/ui/pageUnits';
import { ProgressCard } from '../../../core/ui/ProgressCard';
import { useIsWide } from '../../../core/ui/useIsWide';
import {
  countTasks,
  downloadCards,
  groupSummary,
  hasBackgroundTasks,
  uploadCardTitle,
  type TaskGroupCount,
  type UploadTask,
  type UploadTaskList,
} from '../backgroundTasks';
import { cancelOfflineDownload, removeOfflineCopy } from '../downloadFlows';
import { useDownloadsStore } from '../downloadsStore';
import { clampPanelOffset, homeBox } from '../panelOffset';
import { useTasksPanel } from '../stores/tasksPanelStore';
import { useUploadTaskList } from '../../uploads/uploadTasks';
import { usePanelDrag } from './usePanelDrag';
import '../../../core/ui/iconButton.css';
import './BackgroundTasksPanel.css';

const UPLOAD_STATUS = { uploading: 'in-progress', success: 'success', error: 'error' } as const;

export interface BackgroundTasksPanelProps {
  /** Uploads shown beside the downloads; the uploads feature's own tasks unless given. */
  uploads?: UploadTaskList;
  /** The bottom navigation sits below the panel (narrow application screens). */
  aboveBottomNav?: boolean;
}

/** A card that opens its match when clicked anywhere but on its own buttons. */
function OpenableCard({ onOpen, children }: { onOpen(): void; children: ReactNode }) {
  const open = (event: MouseEvent<HTMLDivElement>) => {
    if ((event.target as Element).closest('button, [role="alertdialog"]')) return;
    onOpen();
  };
  return (
    <div className="tasks-panel__card" onClick={open}>
      {children}
    </div>
  );
}

function GroupBadge({ icon: Icon, count, label }: { icon: LucideIcon; count: TaskGroupCount; label: string }) {
  const summary = groupSummary(count);
  if (!summary) return null;
  return (
    <span className={clsx('tasks-pill__group', summary.failed && 'tasks-pill__group--failed')} aria-label={label}>
      <Icon size={13} aria-hidden="true" />
      {summary.failed && <CircleAlert size={12} aria-hidden="true" />}
      <span>{summary.text}</span>
    </span>
  );
}

function UploadCard({ task, uploads, onOpen }: { task: UploadTask; uploads: UploadTaskList; onOpen(): void }) {
  const title = uploadCardTitle(task);
  return (
    <OpenableCard onOpen={onOpen}>
      <ProgressCard
        className="tasks-panel__progress"
        icon={<Upload size={14} />}
        title={title}
        status={UPLOAD_STATUS[task.status]}
        progress={task.progress}
        inProgressText="Uploading"
        successText="Successfully uploaded"
        errorMessage={task.error || 'Upload failed'}
        cancelQuestion={`Cancel upload for ${title}?`}
        onCancel={() => uploads.cancel(task.matchId)}
        onDismiss={() => uploads.clear(task.matchId)}
      />
    </OpenableCard>
  );
}

/**
 * Running uploads and downloads, floating over every screen at the bottom
 * right. It can be dragged anywhere inside the window and minimised: to a
 * pill on narrow windows, to the status bar's indicators on wide ones.
 */
export function BackgroundTasksPanel({ uploads: givenUploads, aboveBottomNav = false }: BackgroundTasksPanelProps) {
  const ownUploads = useUploadTaskList();
  const uploads = givenUploads ?? ownUploads;
  const wide = useIsWide();
  const navigate = useNavigate();
  const downloads = useDownloadsStore((state) => state.downloads);
  const minimised = useTasksPanel((state) => state.minimised);
  const offset = useTasksPanel((state) => state.offset);
  const { toggleMinimised, setOffset } = useTasksPanel.getState();
  const panel = useRef<HTMLElement>(null);
  const drag = usePanelDrag(panel, offset, setOffset);

  // A smaller window must not leave the panel stranded outside it.
  useEffect(() => {
    const keepInside = () => {
      const element = panel.current;
      if (!element) return;
      const current = useTasksPanel.getState().offset;
      const next = clampPanelOffset(current, homeBox(pageRectOf(element), current), pageViewport());
      if (next.x !== current.x || next.y !== current.y) setOffset(next);
    };
    window.addEventListener('resize', keepInside);
    return () => window.removeEventListener('resize', keepInside);
  }, [setOffset]);

  if (!hasBackgroundTasks(downloads, uploads.tasks) || (minimised && wide)) return null;

  const place = clsx('tasks-panel-place', wide ? 'tasks-panel-place--wide' : aboveBottomNav && 'tasks-panel-place--nav');
  const style = { transform: `translate(${offset.x}px, ${offset.y}px)` };

  if (minimised) {
    const counts = countTasks(downloads, uploads.tasks);
    const idle = !groupSummary(counts.uploads) && !groupSummary(counts.downloads);
    return (
      <button
        ref={(element) => {
          panel.current = element;
        }}
        type="button"
        className={clsx(place, 'tasks-pill')}
        style={style}
        aria-label="Show background tasks"
        title="Expand"
        onClick={toggleMinimised}
      >
        <GroupBadge icon={Upload} count={counts.uploads} label="Uploads" />
        <GroupBadge icon={CloudDownload} count={counts.downloads} label="Offline videos" />
        {idle && <span className="tasks-pill__ok" aria-hidden="true" />}
      </button>
    );
  }

  const openMatch = (matchId: string) => void navigate(matchPath(matchId));
  return (
    <section
      ref={(element) => {
        panel.current = element;
      }}
      className={clsx(place, 'tasks-panel')}
      style={style}
      aria-label="Background tasks"
    >
      <header className="tasks-panel__head">
        <button type="button" className="ui-icon-button tasks-panel__grip" aria-label="Drag to move" title="Drag to move" {...drag}>
          <GripHorizontal size={15} aria-hidden="true" />
        </button>
        <span className="tasks-panel__title">Background tasks</span>
        <button type="button" className="ui-icon-button tasks-panel__toggle" aria-label="Minimize" title="Minimize" onClick={toggleMinimised}>
          <Minus size={14} aria-hidden="true" />
        </button>
      </header>
      <div className="tasks-panel__cards">
        {uploads.tasks.map((task) => (
          <UploadCard key={`upload:${task.matchId}`} task={task} uploads={uploads} onOpen={() => openMatch(task.matchId)} />
        ))}
        {downloadCards(downloads).map((card) => (
          <OpenableCard key={`download:${card.matchId}:${card.videoId}`} onOpen={() => openMatch(card.matchId)}>
            <ProgressCard
              className="tasks-panel__progress"
              icon={<CloudDownload size={14} />}
              title={card.title}
              status={card.status === 'downloading' ? 'in-progress' : 'error'}
              progress={card.progress}
              inProgressText="Making available offline"
              errorMessage={card.error || 'Failed to make video available offline'}
              cancelQuestion={`Cancel making "${card.title}" available offline?`}
              onCancel={() => void cancelOfflineDownload(card.matchId, card.videoId)}
              onDismiss={() => void removeOfflineCopy(card.matchId, card.videoId)}
            />
          </OpenableCard>
        ))}
      </div>
    </section>
  );
}
