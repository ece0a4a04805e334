import './CourtIllustration.css';

type Point = readonly [number, number];

const PLAYERS: readonly Point[] = [
  [66, 66],
  [66, 124],
  [92, 95],
  [124, 70],
  [124, 122],
  [190, 68],
  [190, 120],
  [214, 94],
];
const POINT_MARKERS = [40, 78, 121, 166, 205, 240];
const PLAYED_UNTIL = 166;
/** x and height of each bar of the metrics card. */
const BARS: readonly Point[] = [
  [238, 46],
  [258, 64],
  [278, 38],
  [298, 74],
  [318, 56],
];

/** A match video with its court, a rally's arc and a metrics card: what the product is about, at a glance. */
export function CourtIllustration() {
  return (
    <svg className="rs-illustration" viewBox="0 0 360 240" aria-hidden="true" focusable="false">
      <defs>
        <filter id="rs-illustration-shadow" x="-20%" y="-20%" width="140%" height="150%">
          <feDropShadow dx="0" dy="10" stdDeviation="10" floodColor="#000" floodOpacity="0.18" />
        </filter>
      </defs>
      {/* video frame */}
      <rect x="16" y="16" width="250" height="160" rx="16" fill="#fff" fillOpacity="0.1" stroke="#fff" strokeOpacity="0.3" />
      {/* court, net in the middle, attack lines dashed */}
      <rect x="42" y="42" width="198" height="106" rx="4" fill="#fff" fillOpacity="0.06" stroke="#fff" strokeOpacity="0.7" strokeWidth="1.5" />
      <line x1="141" y1="34" x2="141" y2="156" stroke="#fff" strokeWidth="3" strokeLinecap="round" />
      <line x1="108" y1="42" x2="108" y2="148" stroke="#fff" strokeOpacity="0.45" strokeDasharray="4 4" />
      <line x1="174" y1="42" x2="174" y2="148" stroke="#fff" strokeOpacity="0.45" strokeDasharray="4 4" />
      {PLAYERS.map(([cx, cy]) => (
        <circle key={`${cx}-${cy}`} cx={cx} cy={cy} r="5" fill="#fff" fillOpacity="0.85" />
      ))}
      {/* the rally's arc, ending in the ball */}
      <path d="M70 122 Q 140 10 206 84" fill="none" stroke="#fff" strokeWidth="2" strokeDasharray="2 6" strokeLinecap="round" />
      <circle cx="206" cy="84" r="7" fill="#fff" />
      {/* timeline with point markers */}
      <rect x="16" y="190" width="250" height="6" rx="3" fill="#fff" fillOpacity="0.22" />
      <rect x="16" y="190" width="150" height="6" rx="3" fill="#fff" fillOpacity="0.85" />
      {POINT_MARKERS.map((x) => (
        <circle
          key={x}
          cx={x}
          cy="193"
          r="2"
          className={x <= PLAYED_UNTIL ? 'rs-illustration__bar' : undefined}
          fill="#fff"
          fillOpacity={x <= PLAYED_UNTIL ? 1 : 0.6}
        />
      ))}
      {/* metrics card */}
      <g filter="url(#rs-illustration-shadow)">
        <rect x="222" y="98" width="122" height="126" rx="14" fill="#fff" />
      </g>
      <rect x="236" y="112" width="54" height="7" rx="3.5" className="rs-illustration__ink" fillOpacity="0.25" />
      <rect x="236" y="125" width="34" height="5" rx="2.5" className="rs-illustration__ink" fillOpacity="0.12" />
      {BARS.map(([x, height]) => (
        <rect key={x} x={x} y={210 - height} width="12" height={height} rx="3" className="rs-illustration__bar" />
      ))}
    </svg>
  );
}
