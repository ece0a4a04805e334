import { Card } from '../../../../core/ui/Card';
import type { DecoratedMatch } from '../../../catalogue/types';
import './PlayerCard.css';

function teamName(match: DecoratedMatch, teamId: string): string {
  if (teamId === match.home_team_id || teamId === 'home') return match.home_team_name;
  if (teamId === match.away_team_id || teamId === 'away') return match.away_team_name;
  return 'Unknown team';
}

/** The player a row of the players view stands for: jersey and team. */
export function PlayerCard({ match, jersey, teamId }: { match: DecoratedMatch; jersey: number; teamId: string }) {
  return (
    <Card className="dp-player">
      <span className="dp-player__jersey">#{jersey}</span>
      <span className="dp-player__team">{teamName(match, teamId)}</span>
    </Card>
  );
}
