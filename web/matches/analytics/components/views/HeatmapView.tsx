import { SingleTeamView } from './SingleTeamView';
import { TeamAttackZones } from './TeamAnswers';

const PROMPT = 'See where a team attacks from (origin) and where it directs attacks (target), by court zone — volume + kill% per zone.';

/** Where one team's attacks start and land, zone by zone. */
export function HeatmapView({ editionId }: { editionId: string }) {
  return (
    <SingleTeamView editionId={editionId} label="Heatmap" prompt={PROMPT}>
      {(team, filters) => <TeamAttackZones team={team} filters={filters} />}
    </SingleTeamView>
  );
}
