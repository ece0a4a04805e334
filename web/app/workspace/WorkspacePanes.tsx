import { PanelLeftOpen } from 'lucide-react';
import { useEffect, useRef, type ReactNode } from 'react';
import { Group, Panel, Separator, type Layout } from 'react-resizable-panels';
import { useWorkspace, type PanelLayout } from '../../core/shell/workspaceStore';
import './WorkspacePanes.css';

export const LEFT_PANE = 'ws-left';
export const CENTER_PANE = 'ws-center';
export const RIGHT_PANE = 'ws-right';
/** Sizes are saved this long after the last change, and at once when a drag ends. */
export const PANE_SAVE_DELAY_MS = 300;
const LEFT_DEFAULT = 18;
const RIGHT_DEFAULT = 24;

/** The sizes to keep: the new ones over the saved ones, so a hidden pane's size waits for its return. */
export function mergedLayout(saved: PanelLayout | null, layout: Layout): PanelLayout {
  return { ...saved, ...layout };
}

function sameSizes(a: Layout | null, b: Layout): boolean {
  if (!a) return false;
  const keys = Object.keys(b);
  return keys.length === Object.keys(a).length && keys.every((key) => a[key] === b[key]);
}

export interface WorkspacePanesProps {
  left: ReactNode;
  center: ReactNode;
  /** Null while the right pane is not shown. */
  right: ReactNode | null;
}

/** The three resizable panes; the centre stays mounted whichever side panes come and go. */
export function WorkspacePanes({ left, center, right }: WorkspacePanesProps) {
  const leftOpen = useWorkspace((state) => state.leftPanelOpen);
  // Only read when a side pane appears: the group owns the sizes while they are on screen.
  const saved = useWorkspace((state) => state.panelLayout);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const latest = useRef<Layout | null>(null);
  const seen = useRef<Layout | null>(null);

  const save = () => {
    clearTimeout(timer.current);
    const layout = latest.current;
    if (!layout) return;
    const store = useWorkspace.getState();
    store.setPanelLayout(mergedLayout(store.panelLayout, layout));
  };
  useEffect(() => () => clearTimeout(timer.current), []);

  const leftSize = saved?.[LEFT_PANE] ?? LEFT_DEFAULT;
  const rightSize = saved?.[RIGHT_PANE] ?? RIGHT_DEFAULT;

  return (
    <div className="ws-panes">
      {!leftOpen && (
        <button
          type="button"
          className="ws-panes__edge"
          aria-label="Show match list"
          title="Show match list"
          onClick={() => useWorkspace.getState().setLeftPanelOpen(true)}
        >
          <PanelLeftOpen size={13} aria-hidden="true" />
        </button>
      )}
      <Group
        className="ws-panes__group"
        orientation="horizontal"
        onLayoutChange={(layout) => {
          // The first report, and any that repeats the last, is no choice of the user's.
          const first = seen.current === null;
          const same = sameSizes(seen.current, layout);
          seen.current = layout;
          if (first || same) return;
          latest.current = layout;
          clearTimeout(timer.current);
          timer.current = setTimeout(save, PANE_SAVE_DELAY_MS);
        }}
        onLayoutChanged={(layout, meta) => {
          if (!meta.isUserInteraction) return;
          latest.current = layout;
          save();
        }}
      >
        {leftOpen && (
          <Panel id={LEFT_PANE} defaultSize={`${leftSize}%`} minSize="16%" maxSize="36%" className="ws-panes__pane">
            {left}
          </Panel>
        )}
        {leftOpen && <Separator className="ws-panes__divider" />}
        <Panel id={CENTER_PANE} minSize="30%" className="ws-panes__pane">
          {center}
        </Panel>
        {right !== null && <Separator className="ws-panes__divider" />}
        {right !== null && (
          <Panel id={RIGHT_PANE} defaultSize={`${rightSize}%`} minSize="16%" maxSize="40%" className="ws-panes__pane">
            {right}
          </Panel>
        )}
      </Group>
    </div>
  );
}
