import { SingleTeamView } from './SingleTeamView';
import { TeamTactical } from './TeamAnswers';

const PROMPT = 'See Side-Out% and Break-Point% per setter rotation, and which rotation wins or loses the team the most points (REI).';

/** Side-out and break-point rates of one team, overall and per setter rotation. */
export function TacticalView({ editionId }: { editionId: string }) {
  return (
    <SingleTeamView editionId={editionId} label="Tactical" prompt={PROMPT}>
      {(team, filters) => <TeamTactical team={team} filters={filters} />}
    </SingleTeamView>
  );
}
