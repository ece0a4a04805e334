import clsx from 'clsx';
import { formatPercentValue } from '../../../metrics/formats';
import { glossaryEntry } from '../../../metrics/glossary';
import { colour, METRIC_COLOURS } from '../../../metrics/judge';
import { useThresholdPrefs } from '../../../metrics/thresholdStore';
import { parseScore } from '../../../scout/score';
import type { ScoutPoint, Side } from '../../../scout/types';
import { attackTrend, type PointAttackEfficiency } from '../../cumulativeAttack';
import type { SideAbbreviations } from '../../sideAbbreviations';
import './PointHeader.css';

const SIDE_NAMES: Record<Side, string> = { home: 'Home', away: 'Away' };

const zoneGlossary = glossaryEntry('Z1–Z6');
const ZONE_TITLE = zoneGlossary ? `${zoneGlossary.name}: ${zoneGlossary.what}` : undefined;

function SideMarks({ point, side }: { point: ScoutPoint; side: Side }) {
  const timeouts = (point.timeouts ?? []).filter((timeout) => timeout.team === side);
  const substitutions = (point.substitutions ?? []).filter((substitution) => substitution.team === side);
  return (
    <span className={clsx('tl-marks', `tl-marks--${side}`)}>
      {timeouts.map((_, index) => (
        <abbr key={`t${index}`} className="tl-mark tl-mark--timeout" title={`${SIDE_NAMES[side]} timeout`}>
          T
        </abbr>
      ))}
      {substitutions.map((_, index) => (
        <abbr key={`s${index}`} className="tl-mark tl-mark--substitution" title={`${SIDE_NAMES[side]} substitution`}>
          S
        </abbr>
      ))}
    </span>
  );
}

function Trend({ value, previous }: { value: number; previous: number | undefined }) {
  const trend = attackTrend(value, previous);
  if (trend === 'up') return <span style={{ color: METRIC_COLOURS.green }}>↑</span>;
  if (trend === 'down') return <span style={{ color: METRIC_COLOURS.red }}>↓</span>;
  return null;
}

interface Efficiencies {
  current: PointAttackEfficiency;
  previous?: PointAttackEfficiency;
}

/** "RA x% · TA y%" (mirrored for the away side): RA judged by its metric, TA against the other side's TA. */
function AttackLine({ side, efficiencies }: { side: Side; efficiencies: Efficiencies }) {
  const overrides = useThresholdPrefs((state) => state.overrides);
  const mine = efficiencies.current[side];
  const theirs = efficiencies.current[side === 'home' ? 'away' : 'home'];
  const before = efficiencies.previous?.[side];
  let taColour: string | undefined;
  if (mine.t > theirs.t) taColour = METRIC_COLOURS.green;
  else if (mine.t < theirs.t) taColour = METRIC_COLOURS.red;
  const ra = (
    <span key="ra" className="tl-attack__value">
      <abbr title="Reception attack efficiency">RA</abbr>{' '}
      <span style={{ color: colour('team.ra', mine.ra, 'percent', overrides) }}>{formatPercentValue(mine.ra)}</span>
      <Trend value={mine.ra} previous={before?.ra} />
    </span>
  );
  const ta = (
    <span key="ta" className="tl-attack__value">
      <abbr title="Transition attack efficiency">TA</abbr> <span style={{ color: taColour }}>{formatPercentValue(mine.t)}</span>
      <Trend value={mine.t} previous={before?.t} />
    </span>
  );
  const dot = (
    <span key="dot" className="tl-attack__dot" aria-hidden="true">
      ·
    </span>
  );
  return <span className={clsx('tl-attack', `tl-attack--${side}`)}>{side === 'home' ? [ra, dot, ta] : [ta, dot, ra]}</span>;
}

function SetterRotation({ number, zone, abbreviation, side }: { number?: number | null; zone?: number | null; abbreviation: string; side: Side }) {
  const parts = [
    <span key="setter" className="tl-rotation__setter" title={`${SIDE_NAMES[side]} setter`}>
      {number ?? '-'}
    </span>,
    <abbr key="zone" className="tl-rotation__zone" title={ZONE_TITLE}>
      z{zone ?? '-'}
    </abbr>,
    <span key="team" className="tl-rotation__team">
      {abbreviation}
    </span>,
  ];
  // The away side mirrors the home side, in reading order too.
  return <span className={clsx('tl-rotation', `tl-rotation--${side}`)}>{side === 'home' ? parts : parts.reverse()}</span>;
}

export interface PointHeaderProps {
  point: ScoutPoint;
  abbreviations: SideAbbreviations;
  /** Running attack efficiencies through this point and the one before it in the list. */
  efficiencies?: Efficiencies;
}

/** Score after the rally, who served it and who won it, the setters' zones, running attack efficiency and the breaks in play. */
export function PointHeader({ point, abbreviations, efficiencies }: PointHeaderProps) {
  const score = parseScore(point.point);
  const rotation = point.rotation ?? {};
  const loser: Side = point.rally_winner === 'home' ? 'away' : 'home';
  return (
    <span className="tl-point-header">
      <span className="tl-point-header__side tl-point-header__side--home">
        <SetterRotation side="home" number={rotation.home_setter_number} zone={rotation.home_setter_zone} abbreviation={abbreviations.home} />
        {efficiencies && <AttackLine side="home" efficiencies={efficiencies} />}
      </span>
      <span className="tl-point-header__centre">
        <span className="tl-score">
          <span className={clsx('tl-serve-dot', point.serving_team === 'home' && 'tl-serve-dot--on')} title={point.serving_team === 'home' ? 'Home serving' : undefined} />
          <span className={clsx('tl-score__value', loser === 'home' && 'tl-score__value--lost')}>{score.home}</span>
          <span className="tl-score__separator">:</span>
          <span className={clsx('tl-score__value', loser === 'away' && 'tl-score__value--lost')}>{score.away}</span>
          <span className={clsx('tl-serve-dot', point.serving_team === 'away' && 'tl-serve-dot--on')} title={point.serving_team === 'away' ? 'Away serving' : undefined} />
        </span>
        <span className="tl-point-header__marks">
          <SideMarks point={point} side="home" />
          <SideMarks point={point} side="away" />
        </span>
      </span>
      <span className="tl-point-header__side tl-point-header__side--away">
        <SetterRotation side="away" number={rotation.away_setter_number} zone={rotation.away_setter_zone} abbreviation={abbreviations.away} />
        {efficiencies && <AttackLine side="away" efficiencies={efficiencies} />}
      </span>
    </span>
  );
}
