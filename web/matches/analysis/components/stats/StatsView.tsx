import { Badge } from '../../../../core/ui/Badge';
import { EmptyState } from '../../../../core/ui/EmptyState';
import { Spinner } from '../../../../core/ui/Spinner';
import type { DecoratedMatch } from '../../../catalogue/types';
import { useAnalysisStore } from '../../../player/analysisStore';
import { useMatchStats } from '../../../scout/hooks/useScoutQueries';
import type { MatchStatistics } from '../../../scout/types';
import { skillRecordOf } from '../../statsColumns';
import { RateBox } from './RateBox';
import { hasRotations, RotationStats } from './RotationStats';
import { SkillCard } from './SkillCard';
import { visibleSkillCards } from './skillCards';
import { TeamPanels } from './TeamPanels';
import './StatsView.css';

export interface StatsViewProps {
  match: DecoratedMatch;
  /** The chosen scout file, null for the primary. */
  scoutId: string | null;
}

function teamNames(stats: MatchStatistics, match: DecoratedMatch) {
  const name = (...candidates: (string | null | undefined)[]) => candidates.map((text) => text?.trim()).find(Boolean);
  return {
    home: name(stats.home.team_name, match.home_team_name) ?? 'Home',
    away: name(stats.away.team_name, match.away_team_name) ?? 'Away',
  };
}

/**
 * The match statistics of the chosen scout file under the stored search
 * filter, so the tab always agrees with the filter the user set.
 */
export function StatsView({ match, scoutId }: StatsViewProps) {
  const filter = useAnalysisStore((state) => state.searchFiltersByMatch[match.id]);
  const conditions = useAnalysisStore((state) => state.rotationConditionsByMatch[match.id]);
  const stats = useMatchStats(match.id, { filter, conditions, scoutId, jsonStatus: match.json_status });

  if (stats.isLoading) {
    return (
      <div className="as-view__loading">
        <Spinner />
      </div>
    );
  }
  if (!stats.data) return <EmptyState compact title="No statistics available for this match." />;

  const { home, away } = stats.data;
  const names = teamNames(stats.data, match);
  return (
    <div className="as-view">
      <div className="as-view__teams">
        <span className="as-view__team">
          <Badge tone="brand">Home</Badge>
          <span className="as-view__team-name">{names.home}</span>
        </span>
        <span className="as-view__vs">vs</span>
        <span className="as-view__team as-view__team--away">
          <span className="as-view__team-name">{names.away}</span>
          <Badge tone="info">Away</Badge>
        </span>
      </div>
      <div className="as-view__rates">
        <RateBox title="Side-out %" testId="stats-box-sideout" glossary="SO%" metric="team.sideout" home={home.sideout_rate} away={away.sideout_rate} names={names} />
        <RateBox title="Break-point %" testId="stats-box-breakpoint" glossary="BP%" metric="team.breakpoint" home={home.breakpoint_rate} away={away.breakpoint_rate} names={names} />
      </div>
      {(hasRotations(home) || hasRotations(away)) && <RotationStats home={home} away={away} />}
      <TeamPanels home={home} away={away} names={names} />
      {visibleSkillCards(home, away).map((spec) => (
        <SkillCard
          key={spec.skill}
          spec={spec}
          home={skillRecordOf(home.skills, spec.skill)}
          away={skillRecordOf(away.skills, spec.skill)}
          names={names}
        />
      ))}
    </div>
  );
}
