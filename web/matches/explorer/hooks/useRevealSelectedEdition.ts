import { useEffect } from 'react';
import type { ExplorerLeagueGroup } from '../leagueGroups';
import { useTreePrefs } from '../stores/treePrefsStore';

/** Opens the route's edition and its league in the tree, once per edition (see `revealedPrefs`). */
export function useRevealSelectedEdition(editionId: string | null, groups: readonly ExplorerLeagueGroup[]): void {
  const reveal = useTreePrefs((state) => state.reveal);
  useEffect(() => {
    if (!editionId) return;
    const group = groups.find((candidate) => candidate.allEditions.some((edition) => edition.id === editionId));
    if (group) reveal(group.leagueId, editionId);
  }, [editionId, groups, reveal]);
}
