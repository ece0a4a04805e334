import { ChevronLeft, ExternalLink } from 'lucide-react';
import type { ReactNode } from 'react';
import { Link } from 'react-router';
import { Button } from '../../../../core/ui/Button';
import { PlaybackSettingsButton } from '../../../clips/PlaybackSettingsButton';
import './PlaylistToolbar.css';

export interface PlaylistToolbarProps {
  count: number;
  /** Back to the actions, where the playlist shares the data panel with them. */
  onBack?: () => void;
  /** The playlist's own page, offered from the data panel. */
  pageLink?: string;
  /** The merged export's control. */
  exportControl: ReactNode;
}

/** The playlist's title and size, its padding settings and the merged export. */
export function PlaylistToolbar({ count, onBack, pageLink, exportControl }: PlaylistToolbarProps) {
  return (
    <div className="pls-toolbar">
      {onBack && (
        <Button variant="ghost" size="sm" className="pls-toolbar__back" onClick={onBack}>
          <ChevronLeft size={15} aria-hidden="true" />
          Back to analysis
        </Button>
      )}
      <div className="pls-toolbar__title">
        <h2>Playlist</h2>
        <span className="pls-toolbar__count">{count} Actions</span>
      </div>
      <span className="pls-toolbar__spacer" />
      {pageLink && (
        <Button asChild variant="ghost" size="icon-sm">
          <Link to={pageLink} aria-label="Open playlist page" title="Open playlist page">
            <ExternalLink size={14} aria-hidden="true" />
          </Link>
        </Button>
      )}
      <PlaybackSettingsButton />
      {exportControl}
    </div>
  );
}
