import { ChevronsDownUp, ChevronsUpDown } from 'lucide-react';
import { Button } from '../../../../core/ui/Button';
import { useAnalysisStore } from '../../../player/analysisStore';

const NO_IDS: readonly string[] = [];

/** Closes every point of the set when any is open, else opens them all; pressed while all are open. */
export function ExpandAllButton({ setId }: { setId: string }) {
  const pointIds = useAnalysisStore((state) => state.pointIdsBySet[setId] ?? NO_IDS);
  const expanded = useAnalysisStore((state) => state.expandedPointIds[setId] ?? NO_IDS);
  const open = new Set(expanded);
  const anyOpen = pointIds.some((id) => open.has(id));
  const allOpen = pointIds.length > 0 && pointIds.every((id) => open.has(id));
  const { expandAllPoints, collapseAllPoints } = useAnalysisStore.getState();
  return (
    <Button
      variant="ghost"
      size="sm"
      aria-label={anyOpen ? 'Collapse all' : 'Expand all'}
      aria-pressed={allOpen}
      disabled={pointIds.length === 0}
      onClick={() => (anyOpen ? collapseAllPoints(setId) : expandAllPoints(setId))}
    >
      {anyOpen ? <ChevronsDownUp size={14} aria-hidden="true" /> : <ChevronsUpDown size={14} aria-hidden="true" />}
      {anyOpen ? 'Collapse' : 'Expand'}
    </Button>
  );
}
