import clsx from 'clsx';
import { Card, CardHeader } from '../../../../core/ui/Card';
import { EmptyState } from '../../../../core/ui/EmptyState';
import { Spinner } from '../../../../core/ui/Spinner';
import type { TeamNames } from '../../../player/teamNames';
import type { MatchStatistics, ScoutSummary, ScoutSummarySet } from '../../../scout/types';
import { efficiencyRows, SET_CARD_SKILLS, setDetailLine, setWinner, summarySets } from '../../overviewRows';
import { efficiencyFigures } from './figureRows';
import { SideRows } from './SideRows';
import './OverviewSets.css';

export interface OverviewSetsProps {
  summary: ScoutSummary | null | undefined;
  stats: MatchStatistics | null | undefined;
  statsLoading: boolean;
  names: TeamNames;
}

const SIDES = ['home', 'away'] as const;

function SetCard({ set, number, stats, statsLoading, names }: { set: ScoutSummarySet; number: number } & Omit<OverviewSetsProps, 'summary'>) {
  const title = `Set ${number}`;
  const winner = setWinner(set);
  const detail = setDetailLine(set);
  const entry = stats?.sets?.[String(number)];
  return (
    <Card className="mo-set" role="region" aria-label={title}>
      <CardHeader title={title} />
      <div className="mo-set__body">
        <div className="mo-set__scores">
          {SIDES.map((side, index) => (
            <div key={side} className={clsx('mo-set__score', winner === side && 'mo-set__score--won')} data-won={winner === side || undefined}>
              <span className="mo-set__team">{names[side]}</span>
              <span className="mo-set__points">{set.score ? set.score[index] : '–'}</span>
            </div>
          ))}
        </div>
        {detail && <p className="mo-set__detail">{detail}</p>}
        {entry ? (
          <SideRows label={`${title} efficiency`} names={names} rows={efficiencyFigures(efficiencyRows(entry.home, entry.away, SET_CARD_SKILLS))} />
        ) : statsLoading ? (
          <Spinner />
        ) : (
          <p className="mo-set__empty">No data</p>
        )}
      </div>
    </Card>
  );
}

/** One card per set of the summary: the score, how it went, and the set's main efficiencies. */
export function OverviewSets({ summary, ...rest }: OverviewSetsProps) {
  const sets = summarySets(summary);
  if (sets.length === 0) return <EmptyState compact title="No set data available" />;
  return (
    <div className="mo-sets">
      {sets.map((set, index) => {
        const number = set.set_number ?? index + 1;
        return <SetCard key={number} set={set} number={number} {...rest} />;
      })}
    </div>
  );
}
