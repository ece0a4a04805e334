import { LoaderCircle } from 'lucide-react';
import { clsx } from 'clsx';

/** A turning ring, announced to assistive technology as `label`. */
export function Spinner({ label = 'Loading', size = 28, className }: { label?: string; size?: number; className?: string }) {
  return (
    <span role="status" aria-label={label} className={clsx('rs-spinner', className)}>
      <LoaderCircle size={size} aria-hidden="true" />
    </span>
  );
}
