import { PlayerProfileContent } from './PlayerProfileContent';
import './PlayerDrawer.css';

export interface PlayerDrawerProps {
  jerseyNumber?: number | null;
  teamId?: string | null;
  editionId?: string | null;
}

/** A player's edition profile in a scrolling area; nothing until the player is fully known. */
export function PlayerDrawer({ jerseyNumber, teamId, editionId }: PlayerDrawerProps) {
  if (typeof jerseyNumber !== 'number' || !Number.isInteger(jerseyNumber) || !teamId || !editionId) return null;
  return (
    <div className="an-drawer">
      <PlayerProfileContent editionId={editionId} teamId={teamId} jerseyNumber={jerseyNumber} />
    </div>
  );
}
