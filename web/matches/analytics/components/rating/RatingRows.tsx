import clsx from 'clsx';
import type { ReactNode } from 'react';
import type { PlayerClick } from '../../analyticsViews';
import { PlayerLabel } from '../../panels/PlayerLabel';
import type { PickableTeam } from '../../teamPickerRules';
import './RatingRows.css';

export interface RatedRow {
  /** The rank or the number within a group. */
  number: number;
  player: { team_id: string; player_number: number; player_name: string; role: string };
  /** Between the player and the two figures, as the point-creation chips. */
  extra?: ReactNode;
  total: ReactNode;
  value: ReactNode;
}

/** A rating's table: number, player, anything extra, TOT and the rating; a row opens its player. */
export function RatingRows({ rows, valueHeader, teams, onPlayerClick }: { rows: readonly RatedRow[]; valueHeader: string; teams: readonly PickableTeam[]; onPlayerClick?: PlayerClick }) {
  return (
    <table className="an-rated">
      <thead>
        <tr>
          <th scope="col">#</th>
          <th scope="col" className="an-rated__player">
            Player
          </th>
          <th scope="col">TOT</th>
          <th scope="col">{valueHeader}</th>
        </tr>
      </thead>
      <tbody>
        {rows.map(({ number, player, extra, total, value }) => (
          <tr
            key={`${player.team_id}-${player.player_number}`}
            className={clsx(onPlayerClick && 'an-rated__row--link')}
            tabIndex={onPlayerClick ? 0 : undefined}
            onClick={() => onPlayerClick?.(player.player_number, player.team_id, player.player_name)}
            onKeyDown={(event) => {
              if (event.key === 'Enter' || event.key === ' ') {
                event.preventDefault();
                onPlayerClick?.(player.player_number, player.team_id, player.player_name);
              }
            }}
          >
            <td className="an-rated__number">{number}</td>
            <td className="an-rated__player">
              <div className="an-rated__who">
                <PlayerLabel
                  team={teams.find((team) => team.id === player.team_id) ?? { id: player.team_id }}
                  jerseyNumber={player.player_number}
                  playerName={player.player_name}
                  role={player.role}
                  showTeamFallbackLetter
                />
                {extra}
              </div>
            </td>
            <td>{total}</td>
            <td className="an-rated__value">{value}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
