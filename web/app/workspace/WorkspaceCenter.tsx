import { Activity, useLayoutEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { tabKey, useWorkspace } from '../../core/shell/workspaceStore';
import type { Edition } from '../../teams/competitions/types';
import { keptTabKeys } from './keptTabs';
import { TabBody } from './TabBody';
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

  return (
    <div className="ws-center">
      {tabs
        .filter((tab) => next.includes(tabKey(tab)))
        .map((tab) => {
          const key = tabKey(tab);
          return (
            <KeptTab key={key} active={key === activeKey}>
              <TabBody tab={tab} edition={edition} leagueName={leagueName} />
            </KeptTab>
          );
        })}
    </div>
  );
}
