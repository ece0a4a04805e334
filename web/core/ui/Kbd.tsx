import clsx from 'clsx';
import type { ReactNode } from 'react';
import './Kbd.css';

/** A key cap in a shortcut hint. */
export function Kbd({ children, className }: { children: ReactNode; className?: string }) {
  return <kbd className={clsx('ui-kbd', className)}>{children}</kbd>;
}
