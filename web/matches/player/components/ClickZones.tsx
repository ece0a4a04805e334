import { useEffect, useRef, useState } from 'react';
import './ClickZones.css';

/** Two clicks in one side zone closer than this make a skip. */
export const DOUBLE_CLICK_MS = 300;
/** The skip bubble stays this long after the last skip. */
export const BUBBLE_MS = 750;
/** Seconds per skip. */
export const SKIP_SECONDS = 5;

type Zone = 'left' | 'centre' | 'right';
type Side = 'left' | 'right';

interface Bubble {
  side: Side;
  seconds: number;
}

export interface ClickZonesProps {
  onTogglePlay(): void;
  /** Seconds to move, negative for back; the player clamps to the video. */
  onSeekBy(seconds: number): void;
}

/**
 * The video's surface split 2/5, 1/5, 2/5: a click in the middle plays or
 * pauses, a double click on a side skips back or ahead, as on phone players.
 */
export function ClickZones({ onTogglePlay, onSeekBy }: ClickZonesProps) {
  const lastClick = useRef<{ zone: Zone; at: number } | null>(null);
  const [bubble, setBubble] = useState<Bubble | null>(null);
  const bubbleTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  useEffect(() => () => clearTimeout(bubbleTimer.current), []);

  const showSkip = (side: Side) => {
    setBubble((current) => ({
      side,
      seconds: current?.side === side ? current.seconds + SKIP_SECONDS : SKIP_SECONDS,
    }));
    clearTimeout(bubbleTimer.current);
    bubbleTimer.current = setTimeout(() => setBubble(null), BUBBLE_MS);
  };

  const click = (zone: Zone) => {
    const now = Date.now();
    const previous = lastClick.current;
    const paired = previous !== null && previous.zone === zone && now - previous.at < DOUBLE_CLICK_MS;
    // A pair is used up: the next click starts a new one.
    lastClick.current = paired ? null : { zone, at: now };
    if (zone === 'centre') {
      // The second click of a double click would undo the first.
      if (!paired) onTogglePlay();
      return;
    }
    if (!paired) return;
    onSeekBy(zone === 'left' ? -SKIP_SECONDS : SKIP_SECONDS);
    showSkip(zone);
  };

  return (
    <div className="pl-zones">
      <div className="pl-zones__zone pl-zones__zone--side" data-testid="zone-left" onClick={() => click('left')} />
      <div className="pl-zones__zone pl-zones__zone--centre" data-testid="zone-centre" onClick={() => click('centre')} />
      <div className="pl-zones__zone pl-zones__zone--side" data-testid="zone-right" onClick={() => click('right')} />
      {bubble && (
        <div className={`pl-zones__bubble pl-zones__bubble--${bubble.side}`} role="status" data-testid="skip-bubble">
          {bubble.seconds}s
        </div>
      )}
    </div>
  );
}
