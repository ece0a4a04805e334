import clsx from 'clsx';
import { CircleAlert, CircleCheck, Info, TriangleAlert, Sparkles, type LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import './Alert.css';

export type AlertTone = 'info' | 'success' | 'warning' | 'error' | 'brand';

const ICONS: Record<AlertTone, LucideIcon> = {
  info: Info,
  success: CircleCheck,
  warning: TriangleAlert,
  error: CircleAlert,
  brand: Sparkles,
};

export interface AlertProps {
  tone?: AlertTone;
  variant?: 'solid' | 'outline' | 'tinted';
  title?: ReactNode;
  children?: ReactNode;
  action?: ReactNode;
  className?: string;
}

export function Alert({ tone = 'info', variant = 'tinted', title, children, action, className }: AlertProps) {
  const Icon = ICONS[tone];
  return (
    <div role={tone === 'error' ? 'alert' : 'status'} className={clsx('ui-alert', `ui-alert--${tone}`, `ui-alert--${variant}`, className)}>
      <Icon size={16} className="ui-alert__icon" aria-hidden="true" />
      <div className="ui-alert__text">
        {title && <p className="ui-alert__title">{title}</p>}
        {children && <div className="ui-alert__body">{children}</div>}
      </div>
      {action}
    </div>
  );
}
