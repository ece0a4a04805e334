import { ChevronLeft, ChevronRight } from 'lucide-react';
import { Button } from '../../../../core/ui/Button';
import './PlaylistNavigation.css';

export interface PlaylistNavigationProps {
  /** From 0. */
  index: number;
  count: number;
  onStep(index: number): void;
}

/** Steps through the playlist one action at a time. */
export function PlaylistNavigation({ index, count, onStep }: PlaylistNavigationProps) {
  return (
    <nav className="pls-nav" aria-label="Playlist navigation">
      <Button variant="outline" size="sm" disabled={index <= 0} onClick={() => onStep(index - 1)}>
        <ChevronLeft size={14} aria-hidden="true" />
        Previous
      </Button>
      <span className="pls-nav__position">
        <span className="pls-nav__label">Action</span>
        <span className="pls-nav__index">
          {index + 1} / {count}
        </span>
      </span>
      <Button variant="outline" size="sm" disabled={index >= count - 1} onClick={() => onStep(index + 1)}>
        Next
        <ChevronRight size={14} aria-hidden="true" />
      </Button>
    </nav>
  );
}
