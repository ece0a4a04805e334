import { useLayoutEffect } from 'react';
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

function closeTabOf(key: string) {
  const store = useWorkspace.getState();
  const index = store.tabs.findIndex((tab) => tabKey(tab) === key);
  if (index >= 0) store.close(index);
}

/** The player of a video tab, starting on the file and video the tab was opened with. */
function VideoTabBody({ tab }: { tab: MatchTabRequest }) {
  const { matchId, scoutFileId, videoId } = tab;
  // After the screen has made the store this match's (its own layout effect runs first).
  useLayoutEffect(() => {
    const store = useAnalysisStore.getState();
    if (scoutFileId) store.setActiveScoutId(scoutFileId);
    if (videoId) store.setActiveVideoId(videoId);
  }, [matchId, scoutFileId, videoId]);
  return (
    <AnalysisScreen
      matchId={matchId}
      dataPanel={dataPanel}
      offlineAction={offlineAction}
      onBack={() => closeTabOf(tabKey(tab))}
    />
  );
}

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
