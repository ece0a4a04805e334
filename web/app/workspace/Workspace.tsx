import { useQuery } from '@tanstack/react-query';
import { useCallback } from 'react';
import { useParams } from 'react-router';
import { useApiClient } from '../../core/api/apiClientContext';
import { isMatchTab, useWorkspace } from '../../core/shell/workspaceStore';
import { MatchPreviewPane } from '../../matches/analysis/components/preview/MatchPreviewPane';
import { MatchExplorer } from '../../matches/explorer/MatchExplorer';
import { selectedEdition } from '../../matches/home/homeSelection';
import { useHomeRouteSelection } from '../../matches/home/hooks/useHomeRouteSelection';
import { useHomeSelection } from '../../matches/home/stores/homeSelectionStore';
import { leaguesQuery } from '../../teams/competitions/api/competitionQueries';
import { isRightPaneShown } from './rightPane';
import { useShownPlayer } from './shownPlayer';
import { ShownPlayerStats } from './ShownPlayerStats';
import { TabStrip } from './TabStrip';
import { usePanelUrlState } from './usePanelUrlState';
import { WorkspaceCenter } from './WorkspaceCenter';
import { WorkspacePanes } from './WorkspacePanes';
import { useSidebarShortcuts } from './workspaceShortcuts';
import { WorkspaceStatusBar } from './WorkspaceStatusBar';
import { WorkspaceTitleBar } from './WorkspaceTitleBar';
import './Workspace.css';

const EDITION_IN_PATH = /^s\/([^/]+)/;

/** The selected league and edition, from the shared home selection and the loaded leagues. */
function useSelection() {
  const params = useParams();
  const routeEditionId = EDITION_IN_PATH.exec(params['*'] ?? '')?.[1] ?? null;
  const client = useApiClient();
  const leagues = useQuery(leaguesQuery(client)).data;
  const editions = useHomeRouteSelection(leagues, routeEditionId, true);
  const leagueId = useHomeSelection((state) => state.leagueId);
  const editionId = useHomeSelection((state) => state.editionId);
  const league = leagues?.find((candidate) => candidate.id === leagueId) ?? null;
  return { leagues: leagues ?? [], league, edition: selectedEdition(leagues, league, editionId, editions) };
}

/**
 * The home route on wide windows: tabs over three resizable panes — the
 * match list, the active tab, a preview — with the title and status bars
 * filled with the workspace's own controls.
 */
export function Workspace() {
  const { leagues, league, edition } = useSelection();
  usePanelUrlState();
  const activeTab = useWorkspace((state) => state.tabs[state.activeIndex]);
  const rightPanelOpen = useWorkspace((state) => state.rightPanelOpen);
  const player = useShownPlayer((state) => state.player);
  const rightShown = isRightPaneShown(activeTab, rightPanelOpen, player !== null);
  const activeMatchId = isMatchTab(activeTab) ? activeTab.matchId : null;

  // Shown, the toggle hides the pane and drops the player; otherwise it opens it.
  const toggleRightPane = useCallback(() => {
    const state = useWorkspace.getState();
    const shown = isRightPaneShown(state.tabs[state.activeIndex], state.rightPanelOpen, useShownPlayer.getState().player !== null);
    if (shown) useShownPlayer.getState().clear();
    state.setRightPanelOpen(!shown);
  }, []);
  const closeRightPane = useCallback(() => {
    useShownPlayer.getState().clear();
    useWorkspace.getState().setRightPanelOpen(false);
  }, []);
  useSidebarShortcuts(toggleRightPane);

  return (
    <div className="ws">
      <WorkspaceTitleBar leagues={leagues} league={league} edition={edition} />
      <WorkspaceStatusBar activeMatchId={activeMatchId} rightPaneShown={rightShown} onToggleRightPane={toggleRightPane} />
      <TabStrip />
      <WorkspacePanes
        left={<MatchExplorer />}
        center={<WorkspaceCenter edition={edition} leagueName={league?.name ?? edition?.league_name ?? null} />}
        right={
          rightShown ? (
            <MatchPreviewPane
              matchId={activeMatchId}
              mode={activeTab?.type === 'analytics' || (player && !activeMatchId) ? 'analytics' : 'match'}
              onClose={closeRightPane}
              playerSlot={player ? <ShownPlayerStats player={player} /> : undefined}
            />
          ) : null
        }
      />
    </div>
  );
}
