import type { ReactNode } from 'react';
import './StateNote.css';

/** Stands in for a list that is loading, failed or empty. */
export function StateNote({ alert = false, children }: { alert?: boolean; children: ReactNode }) {
  return (
    <div className="tl-state" role={alert ? 'alert' : undefined}>
      {children}
    </div>
  );
}
