import { memo, useCallback, useLayoutEffect, useRef } from 'react';
import { singletonIdentity, tabKey, useWorkspace, type MatchTabRequest, type WorkspaceTab } from '../../core/shell/workspaceStore';
import { DataPanel } from '../../matches/analysis/components/panel/DataPanel';
import { MatchOverviewTab } from '../../matches/analysis/components/overview/MatchOverviewTab';
import { OfflineButton } from '../../matches/downloads/OfflineButton';
import { useAnalysisStore } from '../../matches/player/analysisStore';
import { AnalysisScreen, type OfflineActionSlot } from '../../matches/player/components/AnalysisScreen';
import type { Edition } from '../../teams/competitions/types';
import { AdminConsolePanel, MemberSearchPanel, MyTeamsPanel, NotificationsScreen } from '../placeholders/screens';
import { AnalyticsTabBody } from './AnalyticsTabBody';

const dataPanel = (matchId: string) => <DataPanel matchId={matchId} />;
const offlineAction: OfflineActionSlot = (match, source) => <OfflineButton match={match} source={source} />;

/** The data side's least width in the centre pane, which shares the window with the match list and the preview. */
export const EMBEDDED_DATA_MIN_WIDTH = 340;

function closeTabOf(key: string) {
  const store = useWorkspace.getState();
  const index = store.tabs.findIndex((tab) => tabKey(tab) === key);
  if (index >= 0) store.close(index);
}

/**
 * A file or video chosen again for a tab already open (the tab was opened
 * anew with it) becomes the screen's choice. The tab's first choice is made
 * when the tab is first handed the analysis state.
 */
function useLaterChoice(scoutFileId: string | null | undefined, videoId: string | null | undefined) {
  const applied = useRef({ scoutFileId, videoId });
  useLayoutEffect(() => {
    const last = applied.current;
    if (last.scoutFileId === scoutFileId && last.videoId === videoId) return;
    applied.current = { scoutFileId, videoId };
    const store = useAnalysisStore.getState();
    if (scoutFileId !== undefined && scoutFileId !== last.scoutFileId) store.setActiveScoutId(scoutFileId);
    if (videoId !== undefined && videoId !== last.videoId) store.setActiveVideoId(videoId);
  }, [scoutFileId, videoId]);
}

/**
 * The player of a video tab. It renders only when its tab changes: a hidden
 * tab must not redraw itself while the analysis state is another tab's.
 */
const VideoTabBody = memo(function VideoTabBody({ tab }: { tab: MatchTabRequest }) {
  const { matchId, scoutFileId, videoId } = tab;
  const key = tabKey(tab);
  useLaterChoice(scoutFileId, videoId);
  const onBack = useCallback(() => closeTabOf(key), [key]);
  return (
    <AnalysisScreen
      matchId={matchId}
      dataPanel={dataPanel}
      offlineAction={offlineAction}
      onBack={onBack}
      dataMinWidth={EMBEDDED_DATA_MIN_WIDTH}
    />
  );
});

export interface TabBodyProps {
  tab: WorkspaceTab;
  edition: Edition | null;
  leagueName: string | null;
}

/** What a tab shows in the centre pane. */
export function TabBody({ tab, edition, leagueName }: TabBodyProps) {
  const openTab = useWorkspace((state) => state.openTab);
  switch (tab.type) {
    case 'analytics':
      return <AnalyticsTabBody edition={edition} leagueName={leagueName} />;
    case 'match':
      return (
        <MatchOverviewTab
          matchId={tab.matchId}
          match={tab.match}
          scoutFileId={tab.scoutFileId}
          onOpenAnalytics={() => openTab({ type: 'analytics' })}
          onOpenFullAnalysis={() => openTab({ ...tab, type: 'video' })}
        />
      );
    case 'video':
      return <VideoTabBody tab={tab} />;
    case 'admin':
      // Another starting view is another console.
      return <AdminConsolePanel key={singletonIdentity(tab)} />;
    case 'my-teams':
      return <MyTeamsPanel />;
    case 'search-members':
      return <MemberSearchPanel />;
    case 'notifications':
      return <NotificationsScreen />;
  }
}
