import { ChevronsDownUp, ChevronsUpDown, RotateCcw } from 'lucide-react';
import { useMemo, useState } from 'react';
import { Button } from '../../../core/ui/Button';
import { Spinner } from '../../../core/ui/Spinner';
import { useSetActions, useSetPoints } from '../../scout/hooks/useScoutQueries';
import type { DecoratedAction, ScoutSet } from '../../scout/types';
import type { SideAbbreviations } from '../../analysis/sideAbbreviations';
import { PointRow, type PointActions } from './PointRow';
import { StateNote } from './StateNote';
import './SetPointList.css';

function groupByPoint(actions: readonly DecoratedAction[]): Map<string, DecoratedAction[]> {
  const groups = new Map<string, DecoratedAction[]>();
  for (const action of actions) {
    const group = groups.get(action.point_id);
    if (group) group.push(action);
    else groups.set(action.point_id, [action]);
  }
  return groups;
}

const NO_ACTIONS: readonly DecoratedAction[] = [];

export interface SetPointListProps {
  set: ScoutSet;
  /** The chosen scout file, null for the primary. */
  scoutId: string | null;
  abbreviations: SideAbbreviations;
  /** Given, a click on an action shows its moment in the video. */
  onSelectAction?: (action: DecoratedAction) => void;
}

/** The rallies of one set as rows that open onto their touches. */
export function SetPointList({ set, scoutId, abbreviations, onSelectAction }: SetPointListProps) {
  const points = useSetPoints(set.id, scoutId);
  const actions = useSetActions(set.id, scoutId);
  const [expanded, setExpanded] = useState<ReadonlySet<string>>(() => new Set());

  const ordered = useMemo(
    () => [...(points.data ?? [])].sort((a, b) => a.point_index - b.point_index),
    [points.data],
  );
  const byPoint = useMemo(() => groupByPoint(actions.data ?? []), [actions.data]);

  if (points.isPending) {
    return (
      <StateNote>
        <Spinner />
      </StateNote>
    );
  }
  if (points.isError) {
    return (
      <StateNote alert>
        <p>Failed to load set points</p>
        <Button variant="outline" size="sm" onClick={() => void points.refetch()} loading={points.isRefetching}>
          {!points.isRefetching && <RotateCcw size={14} aria-hidden="true" />}
          Retry
        </Button>
      </StateNote>
    );
  }
  if (ordered.length === 0) {
    return (
      <StateNote>
        <p>No points matching the current filters.</p>
      </StateNote>
    );
  }

  const allOpen = ordered.every((point) => expanded.has(point.id));
  const anyOpen = ordered.some((point) => expanded.has(point.id));
  const toggle = (pointId: string) =>
    setExpanded((current) => {
      const next = new Set(current);
      if (next.has(pointId)) next.delete(pointId);
      else next.add(pointId);
      return next;
    });
  const pointActions = (pointId: string): PointActions => {
    if (actions.isPending) return { status: 'pending' };
    if (actions.isError) return { status: 'error' };
    return { status: 'success', actions: byPoint.get(pointId) ?? NO_ACTIONS };
  };

  return (
    <div className="mo-set">
      <div className="mo-set__toolbar">
        <span className="mo-set__count">
          {ordered.length} {ordered.length === 1 ? 'point' : 'points'}
        </span>
        <Button
          variant="ghost"
          size="sm"
          aria-label={anyOpen ? 'Collapse all' : 'Expand all'}
          aria-pressed={allOpen}
          onClick={() => setExpanded(anyOpen ? new Set() : new Set(ordered.map((point) => point.id)))}
        >
          {anyOpen ? <ChevronsDownUp size={14} aria-hidden="true" /> : <ChevronsUpDown size={14} aria-hidden="true" />}
          {anyOpen ? 'Collapse' : 'Expand'}
        </Button>
      </div>
      <ol className="mo-points">
        {ordered.map((point, index) => (
          <PointRow
            key={point.id}
            point={point}
            number={index + 1}
            abbreviations={abbreviations}
            open={expanded.has(point.id)}
            onToggle={() => toggle(point.id)}
            actions={pointActions(point.id)}
            onSelectAction={onSelectAction}
          />
        ))}
      </ol>
    </div>
  );
}
