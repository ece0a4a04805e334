import { EmptyState } from '../../core/ui/EmptyState';
import type { ShownPlayer } from './shownPlayer';

/** The right pane's player: their statistics over the edition. */
export function ShownPlayerStats({ player }: { player: ShownPlayer }) {
  return <EmptyState compact title={player.playerName || `#${player.jerseyNumber}`} description="The player's edition statistics open here." />;
}
