import { LogoBadge } from '../../../core/ui/LogoBadge';
import { CourtRolePill } from './CourtRolePill';
import './PlayerLabel.css';

export interface PlayerLabelTeam {
  id?: string | null;
  name?: string | null;
  logo_url?: string | null;
}

export interface PlayerLabelProps {
  team?: PlayerLabelTeam | null;
  jerseyNumber?: number | null;
  playerName?: string | null;
  role?: string | null;
  showRole?: boolean;
  /** Without a logo the team badge shows the name's first letter only when asked; otherwise it is left out. */
  showTeamFallbackLetter?: boolean;
}

/** The jersey badge's text: the number (0 included), or a dash without one. */
export function jerseyText(jerseyNumber: number | null | undefined): string {
  return typeof jerseyNumber === 'number' && Number.isFinite(jerseyNumber) ? String(jerseyNumber) : '–';
}

/** The name block: the player, else the team, else the jersey; the team goes under a named player. */
export function labelLines(props: Pick<PlayerLabelProps, 'team' | 'jerseyNumber' | 'playerName'>): { first: string; second: string | null } {
  const playerName = props.playerName?.trim() || null;
  const teamName = props.team?.name?.trim() || null;
  return {
    first: playerName ?? teamName ?? `#${jerseyText(props.jerseyNumber)}`,
    second: playerName && teamName ? teamName : null,
  };
}

/** How a player is shown across analytics: team badge, jersey, name and court role. */
export function PlayerLabel({ team, jerseyNumber, playerName, role, showRole = true, showTeamFallbackLetter = false }: PlayerLabelProps) {
  const lines = labelLines({ team, jerseyNumber, playerName });
  const showBadge = Boolean(team && (team.logo_url || showTeamFallbackLetter));
  return (
    <span className="an-player-label">
      {showBadge && <LogoBadge src={team?.logo_url} name={team?.name} size={22} className="an-player-label__team" />}
      <span className="an-player-label__jersey" aria-label={`Jersey ${jerseyText(jerseyNumber)}`}>
        {jerseyText(jerseyNumber)}
      </span>
      <span className="an-player-label__names">
        <span className="an-player-label__name">{lines.first}</span>
        {lines.second && <span className="an-player-label__team-name">{lines.second}</span>}
      </span>
      {showRole && <CourtRolePill role={role} />}
    </span>
  );
}
