import { Lock } from 'lucide-react';
import { EmptyState } from '../../../core/ui/EmptyState';

/** What an edition the caller is not a member of shows instead of its analytics. */
export function NoEditionAccess() {
  return <EmptyState icon={Lock} title="No access to this edition" description="You're not a member of this league edition." />;
}
