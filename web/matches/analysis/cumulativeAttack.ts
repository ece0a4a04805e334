import { attackEfficiencyPercent, type AttackCounts } from '../metrics/formulas';
import type { AttackChartEntry, AttackEfficiency, DecoratedAction, ScoutPoint, Side } from '../scout/types';

/** Both sides' running reception-attack and transition-attack efficiency (percent) through one point. */
export interface PointAttackEfficiency {
  home: AttackEfficiency;
  away: AttackEfficiency;
}

/** Point id → efficiencies through that point. */
export type CumulativeAttack = ReadonlyMap<string, PointAttackEfficiency>;

const emptyBucket = (): AttackCounts => ({ kills: 0, errors: 0, blocked: 0, total: 0 });

function count(bucket: AttackCounts, symbol: string): void {
  bucket.total += 1;
  if (symbol === '#') bucket.kills += 1;
  else if (symbol === '=') bucket.errors += 1;
  else if (symbol === '/') bucket.blocked += 1;
}

/**
 * Whether the side passed the serve cleanly: its first reception is not the
 * rally's first touch (a serve that was not scouted tells nothing) and
 * follows a serve that did not force an overpass.
 */
export function receivedCleanly(actions: readonly DecoratedAction[], side: Side): boolean {
  const index = actions.findIndex((action) => action.team === side && action._skill_abbr === 'R');
  if (index <= 0) return false;
  const before = actions[index - 1]!;
  return before._skill_abbr === 'S' && before._result_action_abbr !== '/';
}

/**
 * Running RA and TA of both sides over a set's points in order, the buckets
 * running on from point to point: the first attack after a clean reception
 * is a reception attack, every other attack (and every break-point attack)
 * a transition attack.
 */
export function cumulativeAttackOfSet(
  points: readonly Pick<ScoutPoint, 'id'>[],
  actionsByPoint: ReadonlyMap<string, readonly DecoratedAction[]>,
): CumulativeAttack {
  const buckets: Record<Side, { ra: AttackCounts; t: AttackCounts }> = {
    home: { ra: emptyBucket(), t: emptyBucket() },
    away: { ra: emptyBucket(), t: emptyBucket() },
  };
  const result = new Map<string, PointAttackEfficiency>();
  for (const point of points) {
    const actions = actionsByPoint.get(point.id) ?? [];
    const clean: Record<Side, boolean> = { home: receivedCleanly(actions, 'home'), away: receivedCleanly(actions, 'away') };
    const receptionAttackTaken: Record<Side, boolean> = { home: false, away: false };
    for (const action of actions) {
      if (action._skill_abbr !== 'A') continue;
      const side = action.team;
      let bucket: 'ra' | 't' = 't';
      if (action.phase !== 'BP' && clean[side] && !receptionAttackTaken[side]) {
        bucket = 'ra';
        receptionAttackTaken[side] = true;
      }
      count(buckets[side][bucket], action._result_action_abbr);
    }
    const efficiency = (side: Side): AttackEfficiency => ({
      ra: attackEfficiencyPercent(buckets[side].ra),
      t: attackEfficiencyPercent(buckets[side].t),
    });
    result.set(point.id, { home: efficiency('home'), away: efficiency('away') });
  }
  return result;
}

/** The server's attack chart, looked up by point. */
export function cumulativeAttackOfChart(chart: readonly AttackChartEntry[]): CumulativeAttack {
  return new Map(chart.map((entry) => [String(entry.point_id), { home: entry.home, away: entry.away }]));
}

/** "↑" when higher than before by more than half a point, "↓" when lower by as much; nothing for the first point. */
export function attackTrend(value: number, previous: number | undefined): 'up' | 'down' | '' {
  if (previous === undefined) return '';
  if (value > previous + 0.5) return 'up';
  return value < previous - 0.5 ? 'down' : '';
}
