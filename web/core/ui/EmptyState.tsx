import clsx from 'clsx';
import { Inbox, type LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import './EmptyState.css';

export interface EmptyStateProps {
  title: ReactNode;
  description?: ReactNode;
  icon?: LucideIcon;
  action?: ReactNode;
  /** A smaller form without the icon, for lists inside panels. */
  compact?: boolean;
  className?: string;
}

export function EmptyState({ title, description, icon: Icon = Inbox, action, compact = false, className }: EmptyStateProps) {
  return (
    <div className={clsx('ui-empty', compact && 'ui-empty--compact', className)}>
      {!compact && (
        <div className="ui-empty__icon" aria-hidden="true">
          <Icon size={22} strokeWidth={1.75} />
        </div>
      )}
      <p className="ui-empty__title">{title}</p>
      {description && <p className="ui-empty__description">{description}</p>}
      {action && <div className="ui-empty__action">{action}</div>}
    </div>
  );
}
