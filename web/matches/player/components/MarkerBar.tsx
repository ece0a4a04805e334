import clsx from 'clsx';
import { useLayoutEffect, useMemo, useRef, useState } from 'react';
import { formatPlayerTime } from '../formatTime';
import { clusterMarkers, type MarkerCluster, type TimelineMarker } from '../timelineMarkers';
import './MarkerBar.css';

/** The width of an element, followed as it changes; 0 until measured. */
function useElementWidth() {
  const ref = useRef<HTMLDivElement | null>(null);
  const [width, setWidth] = useState(0);
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    setWidth(element.getBoundingClientRect().width);
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(([entry]) => {
      if (entry) setWidth(entry.contentRect.width);
    });
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return [ref, width] as const;
}

function clusterLabel(cluster: MarkerCluster): string {
  return cluster.count > 1 ? `${cluster.count} markers: ${cluster.labels.join(', ')}` : (cluster.labels[0] ?? '');
}

function Marker({ cluster, onSeek }: { cluster: MarkerCluster; onSeek(time: number): void }) {
  return (
    <button
      type="button"
      className={clsx('pl-marker', `pl-marker--${cluster.kind}`, cluster.count > 1 && 'pl-marker--cluster')}
      style={{ left: `${cluster.percent}%` }}
      aria-label={clusterLabel(cluster)}
      onClick={() => onSeek(cluster.time)}
    >
      <span className="pl-marker__shape" aria-hidden="true">
        {cluster.count > 1 ? cluster.count : null}
      </span>
      <span className="pl-marker__tip" aria-hidden="true">
        {cluster.labels.map((label, index) => (
          <span key={index} className="pl-marker__tip-label">
            {label}
          </span>
        ))}
        <span className="pl-marker__tip-time">{formatPlayerTime(cluster.time)}</span>
      </span>
    </button>
  );
}

export interface MarkerBarProps {
  /** The markers of the layers switched on. */
  markers: readonly TimelineMarker[];
  duration: number;
  /** Called with the marker's time; the player starts a little earlier. */
  onSeek(time: number): void;
}

/** Markers over the scrubber; those too close to tell apart at this width merge into one. */
export function MarkerBar({ markers, duration, onSeek }: MarkerBarProps) {
  const [ref, width] = useElementWidth();
  const clusters = useMemo(
    () => (width > 0 && duration > 0 ? clusterMarkers(markers, duration, width) : []),
    [markers, duration, width],
  );
  return (
    <div ref={ref} className="pl-markers">
      {clusters.map((cluster, index) => (
        <Marker key={`${index}-${cluster.time}`} cluster={cluster} onSeek={onSeek} />
      ))}
    </div>
  );
}
