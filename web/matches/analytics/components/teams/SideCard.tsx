import { TeamLogo } from '../../../../core/ui/TeamLogo';
import { efficiencyBarFill, efficiencyColour } from '../../../metrics/colourRules';
import { formatFraction } from '../../../metrics/formats';
import type { ComparisonSide } from '../../api/editionAnalyticsApi';
import { sideSummary } from '../../comparisonRules';
import { teamNameOf, type PickableTeam } from '../../teamPickerRules';
import './SideCard.css';

/** One side of the comparison: the team, its sample and its efficiency as a bar. */
export function SideCard({ skill, teamId, side, teams }: { skill: string; teamId: string; side: ComparisonSide | null; teams: readonly PickableTeam[] }) {
  const name = teamNameOf(teamId, teams);
  const logo = teams.find((team) => team.id === teamId)?.logo_url;
  const efficiency = side?.efficiency ?? null;
  return (
    <div className="an-side">
      <div className="an-side__team">
        <TeamLogo src={logo} name={name} size={26} />
        <span className="an-side__name">{name}</span>
      </div>
      {side ? (
        <>
          <p className="an-side__summary">{sideSummary(side)}</p>
          <div className="an-side__bar" role="img" aria-label={`Efficiency ${formatFraction(efficiency)}`}>
            <span
              className="an-side__fill"
              style={{ width: `${efficiencyBarFill(efficiency ?? 0)}%`, background: efficiency === null ? undefined : efficiencyColour(skill, efficiency) }}
            />
          </div>
        </>
      ) : (
        <p className="an-side__summary">No data</p>
      )}
    </div>
  );
}
