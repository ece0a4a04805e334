import { Hourglass } from 'lucide-react';
import { EmptyState } from '../../../core/ui/EmptyState';

/** Stands in for a view whose screen is not part of this build yet. */
export function ViewPlaceholder({ label }: { label: string }) {
  return <EmptyState icon={Hourglass} title={label} description="This view is on its way." compact />;
}
