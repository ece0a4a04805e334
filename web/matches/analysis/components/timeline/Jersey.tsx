import clsx from 'clsx';
import type { Side } from '../../../scout/types';
import './Jersey.css';

/** A player's number as a shirt: outlined for the home side, filled for the away side. */
export function Jersey({ number, side, title }: { number: number | string | null | undefined; side: Side; title?: string }) {
  return (
    <span className={clsx('tl-jersey', side === 'away' && 'tl-jersey--filled')} title={title}>
      {number}
    </span>
  );
}
