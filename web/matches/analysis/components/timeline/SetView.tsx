import { useQueryClient } from '@tanstack/react-query';
import { RotateCcw } from 'lucide-react';
import { useCallback, useEffect, useMemo } from 'react';
import { Button } from '../../../../core/ui/Button';
import { Spinner } from '../../../../core/ui/Spinner';
import type { DecoratedMatch } from '../../../catalogue/types';
import { useAnalysisStore } from '../../../player/analysisStore';
import { scoutKeys } from '../../../scout/api/scoutQueries';
import { useAttackChart, useSetActions, useSetPoints } from '../../../scout/hooks/useScoutQueries';
import type { DecoratedAction, ScoutPoint } from '../../../scout/types';
import { cumulativeAttackOfChart, cumulativeAttackOfSet, type CumulativeAttack, type PointAttackEfficiency } from '../../cumulativeAttack';
import type { StatsScope } from '../../runningStats';
import { PointRow, type PointActions } from './PointRow';
import { StateNote } from './StateNote';
import { SyncActionSheet } from './SyncActionSheet';
import { useGradualReveal } from './useGradualReveal';
import { useActionRowContext } from './useActionRowContext';
import { useRunningStats, useSequenceMaps } from './useTimelineSources';
import './SetView.css';

const NO_ACTIONS: readonly DecoratedAction[] = [];
const NO_IDS: readonly string[] = [];

function groupByPoint(actions: readonly DecoratedAction[]): Map<string, DecoratedAction[]> {
  const groups = new Map<string, DecoratedAction[]>();
  for (const action of actions) {
    const group = groups.get(action.point_id);
    if (group) group.push(action);
    else groups.set(action.point_id, [action]);
  }
  return groups;
}

/** Each point's running attack efficiencies with those of the point before it, for the trend arrows. */
function efficienciesByPoint(ordered: readonly ScoutPoint[], attack: CumulativeAttack | null) {
  const result = new Map<string, { current: PointAttackEfficiency; previous?: PointAttackEfficiency }>();
  if (!attack) return result;
  let previous: PointAttackEfficiency | undefined;
  for (const point of ordered) {
    const current = attack.get(point.id);
    if (current) result.set(point.id, { current, previous });
    previous = current;
  }
  return result;
}

export interface SetViewProps {
  match: DecoratedMatch;
  setId: string;
  /** The chosen scout file, null for the primary. */
  scoutId: string | null;
  /** Match scope: counts run on through the whole match and come from the server where it has them. */
  scope: StatsScope;
}

/** A set tab: its rallies as rows that open onto their touches. */
export function SetView({ match, setId, scoutId, scope }: SetViewProps) {
  const queryClient = useQueryClient();
  const points = useSetPoints(setId, scoutId);
  const actions = useSetActions(setId, scoutId);
  const chart = useAttackChart(match.id, scoutId, { enabled: scope === 'match' });
  const sequences = useSequenceMaps(match.id, scoutId, scope === 'match');
  const stats = useRunningStats(match.id, scoutId, scope, actions.data);
  const { context, sheet, anchor } = useActionRowContext(match, scoutId, stats, sequences);
  const expanded = useAnalysisStore((state) => state.expandedPointIds[setId] ?? NO_IDS);
  const selecting = useAnalysisStore((state) => state.playlistMatchId === match.id && state.selectedActionIds.length > 0);

  const ordered = useMemo(() => [...(points.data ?? [])].sort((a, b) => a.point_index - b.point_index), [points.data]);
  const order = useMemo(() => ordered.map((point) => point.id), [ordered]);
  const byPoint = useMemo(() => groupByPoint(actions.data ?? NO_ACTIONS), [actions.data]);
  const attack = useMemo<CumulativeAttack | null>(() => {
    if (scope === 'match') return chart.data ? cumulativeAttackOfChart(chart.data) : null;
    return actions.data ? cumulativeAttackOfSet(ordered, byPoint) : null;
  }, [scope, chart.data, actions.data, ordered, byPoint]);

  const efficiencies = useMemo(() => efficienciesByPoint(ordered, attack), [ordered, attack]);

  useEffect(() => {
    if (points.data) useAnalysisStore.getState().setPointIdsBySet(setId, order);
  }, [setId, points.data, order]);

  const open = useMemo(() => new Set(expanded), [expanded]);
  const rowsOf = useCallback((id: string) => byPoint.get(id)?.length ?? 0, [byPoint]);
  const filled = useGradualReveal(order, open, rowsOf);
  // One object per point and state, so an unchanged row is not rendered again.
  const pointActions = useMemo(() => {
    const states = new Map<string, PointActions>();
    for (const point of ordered) {
      if (actions.isPending) states.set(point.id, { status: 'pending' });
      else if (actions.isError) states.set(point.id, { status: 'error' });
      else states.set(point.id, { status: 'success', actions: byPoint.get(point.id) ?? NO_ACTIONS });
    }
    return states;
  }, [ordered, byPoint, actions.isPending, actions.isError]);

  // Set scope counts RA/TA from this set's own actions: they must be there first.
  if (points.isPending || (scope === 'set' && actions.isPending)) {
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
        <Button
          variant="outline"
          size="sm"
          loading={points.isRefetching}
          onClick={() => void queryClient.invalidateQueries({ queryKey: scoutKeys.setPoints(setId, scoutId) })}
        >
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

  return (
    <div className="tl-set" ref={anchor} data-selecting={selecting || undefined}>
      <ol className="tl-points" aria-label="Points">
        {ordered.map((point, index) => (
          <PointRow
            key={point.id}
            point={point}
            setId={setId}
            number={index + 1}
            open={open.has(point.id)}
            filled={filled.has(point.id)}
            actions={pointActions.get(point.id)!}
            efficiencies={efficiencies.get(point.id)}
            context={context}
          />
        ))}
      </ol>
      <SyncActionSheet matchId={match.id} action={sheet.action} onClose={sheet.onClose} container={sheet.container} />
    </div>
  );
}
