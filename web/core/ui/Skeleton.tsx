import clsx from 'clsx';
import type { CSSProperties } from 'react';
import './Skeleton.css';

/** A shimmering stand-in with the size of the content that is loading. */
export function Skeleton({ className, style }: { className?: string; style?: CSSProperties }) {
  return <div aria-hidden="true" className={clsx('ui-skeleton', className)} style={style} />;
}
