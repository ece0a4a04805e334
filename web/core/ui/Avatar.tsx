import clsx from 'clsx';
import { imageUrl } from './imageSource';
import { personInitials } from './initials';
import { useLoadableImage } from './useLoadableImage';
import './Avatar.css';

export type AvatarSize = 'xs' | 'sm' | 'md' | 'lg' | 'xl';

export interface AvatarProps {
  /** Stored picture path or address; empty and default pictures count as none. */
  src?: string | null;
  firstName?: string | null;
  lastName?: string | null;
  size?: AvatarSize;
  className?: string;
  /** Draws the active ring, as on the selected bottom-navigation item. */
  ring?: boolean;
}

/** A person's picture, or their initials when there is none or it cannot load. */
export function Avatar({ src, firstName, lastName, size = 'md', className, ring = false }: AvatarProps) {
  const image = useLoadableImage(imageUrl(src));
  const name = [firstName, lastName].filter(Boolean).join(' ');
  return (
    <span
      className={clsx('ui-avatar', `ui-avatar--${size}`, ring && 'ui-avatar--ring', className)}
      role="img"
      aria-label={name || 'User'}
    >
      {image.src ? (
        <img src={image.src} alt="" onError={image.onError} draggable={false} />
      ) : (
        <span className="ui-avatar__initials" aria-hidden="true">
          {personInitials(firstName, lastName)}
        </span>
      )}
    </span>
  );
}
