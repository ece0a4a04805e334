import clsx from 'clsx';
import { CloudDownload, CloudOff, HardDriveDownload, LoaderCircle, RotateCcw, type LucideIcon } from 'lucide-react';
import { useState } from 'react';
import { useAuth } from '../../core/auth/useAuth';
import { isDesktopHost } from '../../core/host/platform';
import { DeleteConfirmDialog } from '../../core/ui/DeleteConfirmDialog';
import { useIsWide } from '../../core/ui/useIsWide';
import { canMakeVideosOffline } from '../catalogue/rights';
import type { DecoratedMatch } from '../catalogue/types';
import type { StreamedSource } from '../player/videoSource';
import { useVideoDownload, type VideoDownload } from './hooks/useVideoDownload';
import { offlineMatchLabel } from './offlineFiles';
import { useAnalysisStore } from '../player/analysisStore';
import './OfflineButton.css';

export interface OfflineButtonProps {
  match: DecoratedMatch;
  /** The chosen video as streamed; its URL is what the host downloads. */
  source: StreamedSource;
}

type Question = 'download' | 'remove' | null;

interface StateButtonProps {
  tone?: 'offline' | 'error';
  icon: LucideIcon;
  text: string;
  title: string;
  onClick(): void;
}

function StateButton({ tone, icon: Icon, text, title, onClick }: StateButtonProps) {
  return (
    <button type="button" className={clsx('offline-button', tone && `offline-button--${tone}`)} title={title} onClick={onClick}>
      <Icon size={15} aria-hidden="true" />
      <span className="offline-button__text">{text}</span>
    </button>
  );
}

function OfflineControl({ match, source, url }: OfflineButtonProps & { url: string }) {
  const wide = useIsWide();
  const download: VideoDownload = useVideoDownload(match.id, source.offlineVideoId);
  const [question, setQuestion] = useState<Question>(null);
  // The download outlives this button; nothing here waits for it.
  const start = () => {
    const { summary, preview } = useAnalysisStore.getState();
    void download.start(url, source.label, offlineMatchLabel(match, summary, preview));
  };

  let control;
  if (download.status === 'downloading') {
    control = (
      <span
        role="status"
        className="offline-button offline-button--busy"
        aria-label={`Making video available offline, ${download.progress}%`}
      >
        <LoaderCircle size={15} className="offline-button__spinner" aria-hidden="true" />
        {wide && <span className="offline-button__text">Making available offline...</span>}
        <span className="offline-button__percent">{download.progress}%</span>
      </span>
    );
  } else if (download.status === 'downloaded') {
    control = (
      <StateButton
        tone="offline"
        icon={HardDriveDownload}
        text="Offline"
        title="Playing from the downloaded local file — click to remove it"
        onClick={() => setQuestion('remove')}
      />
    );
  } else if (download.status === 'error') {
    control = (
      <StateButton tone="error" icon={RotateCcw} text="Retry offline download" title="Retry making this video available offline" onClick={start} />
    );
  } else {
    control = (
      <StateButton
        icon={CloudDownload}
        text="Make available offline"
        title="Cache this video locally so it plays without a network connection"
        onClick={() => setQuestion('download')}
      />
    );
  }

  const close = (open: boolean) => {
    if (!open) setQuestion(null);
  };
  return (
    <>
      {control}
      <DeleteConfirmDialog
        open={question === 'download'}
        onOpenChange={close}
        variant="default"
        icon={CloudDownload}
        title="Make video available offline?"
        description="This downloads the video to your device so it plays without a connection. It uses data and local storage — you can remove it again any time from this same button."
        confirmText="Download"
        onConfirm={() => {
          start();
          setQuestion(null);
        }}
      />
      <DeleteConfirmDialog
        open={question === 'remove'}
        onOpenChange={close}
        icon={CloudOff}
        title="Remove offline copy?"
        description="This video will go back to streaming. You can make it available offline again any time — it just means downloading it again."
        confirmText="Remove"
        onConfirm={() => download.remove()}
      />
    </>
  );
}

/**
 * Keeps the match video on this computer. Only the desktop program can, and
 * only for users with the offline-video right; elsewhere nothing shows.
 */
export function OfflineButton({ match, source }: OfflineButtonProps) {
  const { user } = useAuth();
  if (!isDesktopHost() || !canMakeVideosOffline(user) || !source.url) return null;
  return <OfflineControl match={match} source={source} url={source.url} />;
}
