import { Activity, useEffect, useLayoutEffect, useMemo, useRef, useState, useSyncExternalStore, type ReactNode } from 'react';
import { tabKey, useWorkspace } from '../../core/shell/workspaceStore';
import type { Edition } from '../../teams/competitions/types';
import { keptTabKeys } from './keptTabs';
import { TabBody } from './TabBody';
import { VideoTabStates } from './videoTabStates';
import './WorkspaceCenter.css';

/** One kept tab: hidden tabs keep their state but run no effects, and their videos are paused. */
function KeptTab({ active, children }: { active: boolean; children: ReactNode }) {
  const ref = useRef<HTMLDivElement | null>(null);
  useLayoutEffect(() => {
    if (active) return;
    ref.current?.querySelectorAll('video').forEach((video) => video.pause());
  }, [active]);
  return (
    <div ref={ref} className="ws-center__tab" hidden={!active}>
      <Activity mode={active ? 'visible' : 'hidden'}>{children}</Activity>
    </div>
  );
}

export interface WorkspaceCenterProps {
  edition: Edition | null;
  leagueName: string | null;
}

/** The centre pane: the active tab, with the few tabs shown just before it kept ready behind it. */
export function WorkspaceCenter({ edition, leagueName }: WorkspaceCenterProps) {
  const tabs = useWorkspace((state) => state.tabs);
  const activeIndex = useWorkspace((state) => state.activeIndex);
  const active = tabs[activeIndex];
  const activeKey = active ? tabKey(active) : null;
  const openKeys = useMemo(() => new Set(tabs.map(tabKey)), [tabs]);

  // Derived while rendering, so a newly active tab shows in the same paint.
  const [kept, setKept] = useState<string[]>(() => keptTabKeys([], activeKey, openKeys));
  const next = keptTabKeys(kept, activeKey, openKeys);
  if (next.join('\n') !== kept.join('\n')) setKept(next);

  // A video tab shows once the analysis state is its own. The hand-over runs
  // among this commit's effects, after the tab shown before has been hidden
  // and has stopped listening; the owner's change then shows the tab at once.
  // After a click or a key React runs those effects and that render before
  // the window paints.
  const [videoStates] = useState(() => new VideoTabStates());
  const owner = useSyncExternalStore(videoStates.subscribe, videoStates.owner);
  const waiting = active?.type === 'video' && owner !== activeKey;
  const shownKey = waiting ? null : activeKey;
  useEffect(() => {
    videoStates.forgetClosed(openKeys);
    if (active?.type === 'video') videoStates.handOver(active);
  }, [videoStates, openKeys, active]);

  return (
    <div className="ws-center">
      {tabs
        .filter((tab) => next.includes(tabKey(tab)))
        .map((tab) => {
          const key = tabKey(tab);
          return (
            <KeptTab key={key} active={key === shownKey}>
              <TabBody tab={tab} edition={edition} leagueName={leagueName} />
            </KeptTab>
          );
        })}
    </div>
  );
}
