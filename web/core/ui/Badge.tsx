import clsx from 'clsx';
import type { HTMLAttributes } from 'react';
import './Badge.css';

export type BadgeTone = 'neutral' | 'brand' | 'destructive' | 'success' | 'warning' | 'info';

export interface BadgeProps extends HTMLAttributes<HTMLSpanElement> {
  tone?: BadgeTone;
  variant?: 'soft' | 'solid' | 'outline';
}

export function Badge({ tone = 'neutral', variant = 'soft', className, ...rest }: BadgeProps) {
  return <span className={clsx('ui-badge', `ui-badge--${tone}`, `ui-badge--${variant}`, className)} {...rest} />;
}

/** A small number on a pill, as beside a section title or a bell. */
export function CountBadge({ count, tone = 'neutral' }: { count: number; tone?: 'brand' | 'destructive' | 'neutral' }) {
  return <span className={clsx('ui-count-badge', `ui-count-badge--${tone}`)}>{count}</span>;
}
