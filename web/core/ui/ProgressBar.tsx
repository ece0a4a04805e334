import clsx from 'clsx';
import { Progress } from 'radix-ui';
import './ProgressBar.css';

export interface ProgressBarProps {
  /** 0 to 100. */
  value: number;
  tone?: 'brand' | 'success' | 'destructive';
  className?: string;
  label?: string;
}

export function ProgressBar({ value, tone = 'brand', className, label }: ProgressBarProps) {
  const clamped = Math.min(100, Math.max(0, value));
  return (
    <Progress.Root className={clsx('ui-progress', `ui-progress--${tone}`, className)} value={clamped} aria-label={label}>
      <Progress.Indicator className="ui-progress__bar" style={{ transform: `translateX(-${100 - clamped}%)` }} />
    </Progress.Root>
  );
}
