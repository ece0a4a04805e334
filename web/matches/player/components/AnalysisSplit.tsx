import { useEffect, useRef, useState, type ReactNode } from 'react';
import { Group, Panel, Separator, type Layout } from 'react-resizable-panels';
import { useAnalysisStore, type AnalysisPanelLayout } from '../analysisStore';
import './AnalysisSplit.css';

/** Sizes are saved this long after the last change, and at once when a drag ends. */
export const LAYOUT_SAVE_DELAY_MS = 300;
const DEFAULT_DATA_PERCENT = 30;

// Panel ids double as element ids, so they name the screen.
const VIDEO_PANEL = 'analysis-video';
const DATA_PANEL = 'analysis-data';

function toSaved(layout: Layout): AnalysisPanelLayout | null {
  const video = layout[VIDEO_PANEL];
  const data = layout[DATA_PANEL];
  return typeof video === 'number' && typeof data === 'number' ? { video, data } : null;
}

export interface AnalysisSplitProps {
  video: ReactNode;
  data: ReactNode;
  /**
   * The data side's least width in pixels, for a split that shares the
   * window with other panes: a share of a narrow screen would squeeze the
   * panel's tables. Without it the data side keeps a share of the screen.
   */
  dataMinWidth?: number;
}

/** Video and data side by side; the user drags the divider, within limits, and the sizes are kept. */
export function AnalysisSplit({ video, data, dataMinWidth }: AnalysisSplitProps) {
  // Read once: the group owns the sizes while it is on screen.
  const [initial] = useState(() => useAnalysisStore.getState().analysisPanelLayout);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const latest = useRef<AnalysisPanelLayout | null>(null);
  // The group reports its first layout on mount; that is no choice of the user's.
  const seen = useRef<AnalysisPanelLayout | null>(null);

  const save = () => {
    clearTimeout(timer.current);
    if (latest.current) useAnalysisStore.getState().setAnalysisPanelLayout(latest.current);
  };
  useEffect(() => () => clearTimeout(timer.current), []);

  return (
    <Group
      className="as-split"
      orientation="horizontal"
      defaultLayout={initial ? { [VIDEO_PANEL]: initial.video, [DATA_PANEL]: initial.data } : undefined}
      onLayoutChange={(layout) => {
        const next = toSaved(layout);
        if (!next) return;
        const first = seen.current === null;
        const same = seen.current?.video === next.video && seen.current?.data === next.data;
        seen.current = next;
        if (first || same) return;
        latest.current = next;
        clearTimeout(timer.current);
        timer.current = setTimeout(save, LAYOUT_SAVE_DELAY_MS);
      }}
      onLayoutChanged={(layout, meta) => {
        if (!meta.isUserInteraction) return;
        latest.current = toSaved(layout) ?? latest.current;
        save();
      }}
    >
      <Panel id={VIDEO_PANEL} minSize="40%" className="as-split__panel">
        {video}
      </Panel>
      <Separator className="as-split__divider" />
      <Panel
        id={DATA_PANEL}
        defaultSize={`${DEFAULT_DATA_PERCENT}%`}
        // A width in pixels can pass a share that suits the whole window; the video's own least share still holds.
        minSize={dataMinWidth ?? '22%'}
        maxSize={dataMinWidth === undefined ? '45%' : '60%'}
        className="as-split__panel"
      >
        {data}
      </Panel>
    </Group>
  );
}
