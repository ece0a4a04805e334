import { useQuery } from '@tanstack/react-query';
import { useEffect, useId, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { useApiClient } from '../../../../core/api/apiClientContext';
import { matchPlaylistPath } from '../../../../core/routing/paths';
import { TogglePills } from '../../../../core/ui/TogglePills';
import { PlayerDrawer } from '../../../analytics/panels/PlayerDrawer';
import { matchDetailQuery } from '../../../catalogue/api/matchQueries';
import { useMatchRights } from '../../../catalogue/hooks/useMatchRights';
import type { DecoratedMatch } from '../../../catalogue/types';
import { PlaybackSettingsButton } from '../../../clips/PlaybackSettingsButton';
import { useAnalysisStore, type AnalysisState, type DataPanelView } from '../../../player/analysisStore';
import { useMatchSets } from '../../../scout/hooks/useScoutQueries';
import type { ScoutSet } from '../../../scout/types';
import { storedFilterCount } from '../../searchFilters';
import { overviewTabs, resolveActiveTab } from '../../tabRules';
import { AdvancedFilters } from '../filters/AdvancedFilters';
import { PlaylistView } from '../playlist/PlaylistView';
import { ActionsToolbar } from './ActionsToolbar';
import { ConfirmSubView } from './ConfirmSubView';
import { MediaMenu } from './MediaMenu';
import { PanelContent } from './PanelContent';
import type { SubView } from './subViews';
import { ScoutUploadSubView } from './ScoutUploadSubView';
import { SubViewFrame } from './SubViewFrame';
import { usedScoutId } from './usedScoutId';
import { runConfirmation, useMediaOperations, type MediaOperations } from './useMediaOperations';
import { useSelectedSets } from './useSelectedSets';
import { VideoUploadSubView } from './VideoUploadSubView';
import './DataPanel.css';

const EMPTY: readonly string[] = [];

/** A sub-view asked for through the store's flags, which are requests from outside the panel. */
function requestedSubView(state: AnalysisState): SubView | null {
  if (state.isVideoUploadDialogOpen) return { kind: 'videoUpload' };
  if (state.isFilterModalOpen) return { kind: 'filters' };
  return null;
}

function clearRequests() {
  const store = useAnalysisStore.getState();
  if (store.isVideoUploadDialogOpen) store.setVideoUploadDialogOpen(false);
  if (store.isFilterModalOpen) store.setFilterModalOpen(false);
}

/** The open sub-view; the player's "No Match Video", say, opens the video upload through the store. */
function useSubViewRequests() {
  const state = useState<SubView | null>(() => requestedSubView(useAnalysisStore.getState()));
  const setSubView = state[1];
  useEffect(() => {
    clearRequests();
    return useAnalysisStore.subscribe((current) => {
      const requested = requestedSubView(current);
      if (!requested) return;
      setSubView(requested);
      clearRequests();
    });
  }, [setSubView]);
  return state;
}

/** The data panel beside the video: the match's scouted data by tab, its media menu and the sub-views. */
export function DataPanel({ matchId }: { matchId: string }) {
  const client = useApiClient();
  const match = useQuery(matchDetailQuery(matchId, client)).data;
  // The screen around the panel shows the loading and the failure of the match itself.
  if (!match) return null;
  return <Panel match={match} />;
}

function Panel({ match }: { match: DecoratedMatch }) {
  const activeScoutId = useAnalysisStore((state) => state.activeScoutId);
  const view = useAnalysisStore((state) => state.dataPanelView);
  const selectedCount = useAnalysisStore((state) => (state.playlistMatchId === match.id ? state.selectedActionIds.length : 0));
  const rights = useMatchRights(match);
  const operations = useMediaOperations(match);
  const [subView, setSubView] = useSubViewRequests();
  const scoutId = usedScoutId(match, activeScoutId);

  const setsEnabled = match.json_status !== 'missing';
  const setsQuery = useMatchSets(match.id, scoutId, { enabled: setsEnabled });
  // In play order: a file may send its sets in any order.
  const sets = useMemo(() => [...(setsQuery.data ?? [])].sort((a, b) => a.set_number - b.set_number), [setsQuery.data]);
  const setsLoading = setsEnabled && setsQuery.isPending;

  // A file that left the match (deleted, or another match's) gives way to the primary.
  useEffect(() => {
    if (activeScoutId !== null && !match.scouts?.some((file) => file.id === activeScoutId)) {
      useAnalysisStore.getState().setActiveScoutId(null);
    }
  }, [activeScoutId, match.scouts]);

  const close = () => setSubView(null);
  const uploadScout = rights.canManageMedia ? () => setSubView({ kind: 'scoutUpload' }) : undefined;
  const playlistLabel = selectedCount > 0 ? `Playlist (${selectedCount})` : 'Playlist';
  const views: readonly { value: DataPanelView; label: string }[] = [
    { value: 'actions', label: 'Actions' },
    { value: 'playlist', label: playlistLabel },
  ];

  return (
    <div className="dp-frame" data-analysis-panel>
      <div className="dp-frame__bar">
        <TogglePills label="Panel view" value={view} onValueChange={useAnalysisStore.getState().setDataPanelView} options={views} />
        {/* The playlist's own toolbar carries it there. */}
        {view === 'actions' && <PlaybackSettingsButton />}
        <span className="dp-frame__spacer" />
        <MediaMenu
          match={match}
          scoutId={scoutId}
          hasSets={sets.length > 0}
          rights={rights}
          operations={operations}
          open={setSubView}
        />
      </div>
      {subView ? (
        <SubViewContent
          subView={subView}
          match={match}
          scoutId={scoutId}
          hasSets={sets.length > 0}
          operations={operations}
          onClose={close}
        />
      ) : view === 'playlist' ? (
        <div className="dp-frame__content" data-panel-scroll>
          <PlaylistView
            match={match}
            scoutId={scoutId}
            onBack={() => useAnalysisStore.getState().setDataPanelView('actions')}
            pageLink={matchPlaylistPath(match.id)}
          />
        </div>
      ) : (
        <ActionsView
          match={match}
          scoutId={scoutId}
          sets={sets}
          setsLoading={setsLoading}
          setsSettled={!setsLoading}
          selectedCount={selectedCount}
          onOpen={setSubView}
          onUploadScout={uploadScout}
        />
      )}
    </div>
  );
}

interface SubViewContentProps {
  subView: SubView;
  match: DecoratedMatch;
  scoutId: string | null;
  hasSets: boolean;
  operations: MediaOperations;
  onClose(): void;
}

function SubViewContent({ subView, match, scoutId, hasSets, operations, onClose }: SubViewContentProps) {
  switch (subView.kind) {
    case 'filters':
      return <AdvancedFilters match={match} scoutId={scoutId} onClose={onClose} />;
    case 'confirm':
      return (
        <ConfirmSubView
          confirmation={subView.confirmation}
          run={(confirmation) => runConfirmation(operations, confirmation)}
          onClose={onClose}
        />
      );
    case 'scoutUpload':
      return <ScoutUploadSubView match={match} fileLabel={subView.fileLabel} hasSets={hasSets} onClose={onClose} />;
    case 'videoUpload':
      return <VideoUploadSubView match={match} onClose={onClose} />;
    case 'player':
      return (
        <SubViewFrame title="Player" onBack={onClose}>
          <PlayerDrawer jerseyNumber={subView.jersey} teamId={subView.teamId} editionId={match.edition_id} />
        </SubViewFrame>
      );
  }
}

interface ActionsViewProps {
  match: DecoratedMatch;
  scoutId: string | null;
  sets: readonly ScoutSet[];
  setsLoading: boolean;
  setsSettled: boolean;
  selectedCount: number;
  onOpen(view: SubView): void;
  onUploadScout?: () => void;
}

function ActionsView({ match, scoutId, sets, setsLoading, setsSettled, selectedCount, onOpen, onUploadScout }: ActionsViewProps) {
  const contentId = useId();
  const contentRef = useRef<HTMLDivElement>(null);
  const storedTab = useAnalysisStore((state) => state.activeTabId);
  const searchResults = useAnalysisStore((state) => state.searchResultsByMatch[match.id]);
  const filter = useAnalysisStore((state) => state.searchFiltersByMatch[match.id]);
  const conditions = useAnalysisStore((state) => state.rotationConditionsByMatch[match.id]);
  const selectedIds = useAnalysisStore((state) => (state.playlistMatchId === match.id ? state.selectedActionIds : EMPTY));
  const selectedSets = useSelectedSets(sets, scoutId, selectedIds);

  const setIds = useMemo(() => sets.map((set) => set.id), [sets]);
  const context = { jsonStatus: match.json_status, setIds, hasSearchResults: searchResults !== undefined };
  // Until the sets are known a remembered set tab cannot be judged.
  const activeTab = setsSettled ? resolveActiveTab(storedTab, context) : storedTab;
  useEffect(() => {
    if (activeTab !== storedTab) useAnalysisStore.getState().setActiveTabId(activeTab);
  }, [activeTab, storedTab]);

  // Another tab starts at its top, in the panel and, on a narrow window, in the page around it.
  useLayoutEffect(() => {
    const content = contentRef.current;
    if (!content) return;
    content.scrollTop = 0;
    const top = content.getBoundingClientRect().top;
    if (top < 0) content.scrollIntoView({ block: 'start' });
  }, [activeTab]);

  return (
    <>
      <ActionsToolbar
        contentId={contentId}
        activeTab={activeTab}
        onSelectTab={useAnalysisStore.getState().setActiveTabId}
        tabs={overviewTabs(context)}
        sets={sets}
        selectedSets={selectedSets}
        selectedCount={selectedCount}
        searchCount={searchResults ? searchResults.length : null}
        filterCount={storedFilterCount(filter, conditions)}
        onOpenFilters={() => onOpen({ kind: 'filters' })}
      />
      <div ref={contentRef} id={contentId} role="tabpanel" className="dp-frame__content" data-panel-scroll>
        <PanelContent
          match={match}
          scoutId={scoutId}
          activeTab={activeTab}
          sets={sets}
          setsLoading={setsLoading}
          searchResults={searchResults}
          onUploadScout={onUploadScout}
          onOpenPlayer={({ jersey, teamId }) => onOpen({ kind: 'player', jersey, teamId })}
        />
      </div>
    </>
  );
}
