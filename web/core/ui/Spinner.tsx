import clsx from 'clsx';
import { LoaderCircle } from 'lucide-react';
import './Spinner.css';

export interface SpinnerProps {
  size?: number;
  className?: string;
  /** What a screen reader announces; every loading indicator says the same. */
  label?: string;
  /** "brand" stands out on its own, as on the sign-in screens; otherwise it takes the text colour. */
  tone?: 'text' | 'brand';
}

/** An in-page spinner, announced as "Loading". */
export function Spinner({ size = 18, className, label = 'Loading', tone = 'text' }: SpinnerProps) {
  return (
    <span role="status" aria-label={label} className={clsx('ui-spinner', tone === 'brand' && 'ui-spinner--brand', className)}>
      <LoaderCircle size={size} aria-hidden="true" />
    </span>
  );
}

/** Fills the area of a screen that is still loading. */
export function PageSpinner() {
  return (
    <div className="ui-page-spinner">
      <Spinner size={22} />
    </div>
  );
}

/** Covers the whole window while a route cannot decide what to show yet. */
export function FullScreenSpinner() {
  return (
    <div className="ui-fullscreen-spinner">
      <Spinner size={26} />
    </div>
  );
}
