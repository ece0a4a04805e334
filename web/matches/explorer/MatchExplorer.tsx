import { useQuery } from '@tanstack/react-query';
import { useCallback, useMemo, useState } from 'react';
import { useApiClient } from '../../core/api/apiClientContext';
import { useWorkspace } from '../../core/shell/workspaceStore';
import { useContextMenu } from '../../core/ui/ContextMenu';
import { uploadsInProgressQuery } from '../catalogue/api/matchQueries';
import { matchTitleDashed } from '../catalogue/labels';
import type { DecoratedMatch } from '../catalogue/types';
import { uploadingPlaces } from '../home/leagueRail';
import { useDropHoverMatchId } from '../uploads/dropTargets';
import { ExplorerDialogs } from './components/ExplorerDialogs';
import { ExplorerRowContextValue, type ExplorerRowContext } from './components/explorerContext';
import { ExplorerToolbar } from './components/ExplorerToolbar';
import { ExplorerTree } from './components/ExplorerTree';
import { ScopeBar } from './components/ScopeBar';
import type { ExplorerDialog } from './explorerDialog';
import { useExplorerActions } from './hooks/useExplorerActions';
import { useExplorerTree } from './hooks/useExplorerTree';
import { useRevealSelectedEdition } from './hooks/useRevealSelectedEdition';
import './MatchExplorer.css';

export interface MatchExplorerProps {
  /** Called after a league or edition row opened an edition. */
  onOpenEdition?(editionId: string): void;
}

/** The workspace's left pane: competitions, their editions and matches, and the matches' files. */
export function MatchExplorer({ onOpenEdition }: MatchExplorerProps) {
  const client = useApiClient();
  const tree = useExplorerTree();
  const [dialog, setDialog] = useState<ExplorerDialog | null>(null);
  const actions = useExplorerActions(setDialog, onOpenEdition);
  const contextMenu = useContextMenu('Explorer actions');
  const uploads = useQuery(uploadsInProgressQuery(client));
  const uploading = useMemo(() => uploadingPlaces(uploads.data), [uploads.data]);
  // The app's drop layer follows desktop file drags; the tree shows which match row they hover.
  const dropHoverMatchId = useDropHoverMatchId();
  const dropHoverKey = useMemo(
    () => tree.rows.find((row) => row.kind === 'match' && row.match.id === dropHoverMatchId)?.key ?? null,
    [tree.rows, dropHoverMatchId],
  );
  useRevealSelectedEdition(tree.selectedEditionId, tree.menuGroups);

  const rowContext: ExplorerRowContext = useMemo(
    () => ({ actions, bindMenu: contextMenu.bind, uploading }),
    [actions, contextMenu.bind, uploading],
  );
  const close = useCallback(() => setDialog(null), []);
  const openRenamed = useCallback((match: DecoratedMatch) => {
    useWorkspace.getState().openTab({ type: 'match', matchId: match.id, label: matchTitleDashed(match), match });
  }, []);

  return (
    <ExplorerRowContextValue.Provider value={rowContext}>
      <nav className="match-explorer" aria-label="Match explorer">
        <ExplorerToolbar menuGroups={tree.menuGroups} rounds={tree.rounds} teams={tree.teams} />
        <ScopeBar />
        <ExplorerTree rows={tree.rows} dropHoverKey={dropHoverKey} />
        {contextMenu.menu}
        <ExplorerDialogs dialog={dialog} onClose={close} onSaved={openRenamed} />
      </nav>
    </ExplorerRowContextValue.Provider>
  );
}
