import { Construction, type LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { AppBar } from '../../core/ui/AppBar';
import { EmptyState } from '../../core/ui/EmptyState';
import { PageHeader } from '../../core/ui/PageHeader';
import { useIsWide } from '../../core/ui/useIsWide';
import './PlaceholderScreen.css';

export interface PlaceholderScreenProps {
  title: string;
  subtitle?: string;
  icon?: LucideIcon;
  description?: string;
  /** Sub-pages offer a way back; top-level screens do not. */
  showBack?: boolean;
  onBack?: () => void;
  children?: ReactNode;
}

/** A screen whose real content is still to come: its header and a titled empty state. */
export function PlaceholderScreen({
  title,
  subtitle,
  icon = Construction,
  description = 'This screen is on its way.',
  showBack = false,
  onBack,
  children,
}: PlaceholderScreenProps) {
  const wide = useIsWide();
  return (
    <div className="shell-placeholder">
      {wide ? (
        <PageHeader title={title} subtitle={subtitle} showBack={showBack} onBack={onBack} />
      ) : (
        <AppBar title={title} showBack={showBack} onBack={onBack} />
      )}
      <div className="shell-placeholder__body">
        {!wide && subtitle && <p className="shell-placeholder__subtitle">{subtitle}</p>}
        <EmptyState icon={icon} title={title} description={description} />
        {children}
      </div>
    </div>
  );
}
