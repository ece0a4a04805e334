import { PlayerProfileContent } from '../../matches/analytics/panels/PlayerProfileContent';
import type { ShownPlayer } from './shownPlayer';

/** The right pane's player: their statistics over the edition the tab shows. */
export function ShownPlayerStats({ player }: { player: ShownPlayer }) {
  return <PlayerProfileContent editionId={player.editionId} teamId={player.teamId} jerseyNumber={player.jerseyNumber} hideEditionLine />;
}
