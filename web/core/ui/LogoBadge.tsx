import clsx from 'clsx';
import { imageUrl } from './imageSource';
import { badgeLetter } from './initials';
import { useLoadableImage } from './useLoadableImage';
import './TeamLogo.css';
import './LogoBadge.css';

export interface LogoBadgeProps {
  src?: string | null;
  name?: string | null;
  size?: number;
  className?: string;
}

/** A square logo for teams, leagues and editions; the name's first letter when there is none. */
export function LogoBadge({ src, name, size = 32, className }: LogoBadgeProps) {
  const image = useLoadableImage(imageUrl(src));
  return (
    <span
      className={clsx('ui-logo-badge', className)}
      style={{ width: size, height: size, fontSize: Math.round(size * 0.42) }}
      role="img"
      aria-label={name?.trim() || 'Logo'}
    >
      {image.src ? <img src={image.src} alt="" onError={image.onError} draggable={false} /> : badgeLetter(name)}
    </span>
  );
}
