import clsx from 'clsx';
import { parseScore } from '../../scout/score';
import type { ScoutPoint, Side } from '../../scout/types';
import type { SideAbbreviations } from '../../analysis/sideAbbreviations';
import './PointHeader.css';

const SIDE_NAMES: Record<Side, string> = { home: 'Home', away: 'Away' };

function SideMarks({ point, side }: { point: ScoutPoint; side: Side }) {
  const timeouts = (point.timeouts ?? []).filter((timeout) => timeout.team === side);
  const substitutions = (point.substitutions ?? []).filter((substitution) => substitution.team === side);
  return (
    <span className={clsx('mo-marks', `mo-marks--${side}`)}>
      {timeouts.map((_, index) => (
        <abbr key={`t${index}`} className="mo-mark mo-mark--timeout" title={`${SIDE_NAMES[side]} timeout`}>
          T
        </abbr>
      ))}
      {substitutions.map((_, index) => (
        <abbr key={`s${index}`} className="mo-mark mo-mark--substitution" title={`${SIDE_NAMES[side]} substitution`}>
          S
        </abbr>
      ))}
    </span>
  );
}

function SetterRotation({ number, zone, abbreviation, side }: { number?: number | null; zone?: number | null; abbreviation: string; side: Side }) {
  const parts = [
    <span key="setter" className="mo-rotation__setter" title={`${SIDE_NAMES[side]} setter`}>
      {number ?? '-'}
    </span>,
    <span key="zone" className="mo-rotation__zone" title={`${SIDE_NAMES[side]} setter zone`}>
      z{zone ?? '-'}
    </span>,
    <span key="team" className="mo-rotation__team">
      {abbreviation}
    </span>,
  ];
  // The away side mirrors the home side, in reading order too.
  return <span className={clsx('mo-rotation', `mo-rotation--${side}`)}>{side === 'home' ? parts : parts.reverse()}</span>;
}

/** Score after the rally, who served it and who won it, the setters' zones, and the breaks in play. */
export function PointHeader({ point, abbreviations }: { point: ScoutPoint; abbreviations: SideAbbreviations }) {
  const score = parseScore(point.point);
  const rotation = point.rotation ?? {};
  const loser: Side = point.rally_winner === 'home' ? 'away' : 'home';
  return (
    <span className="mo-point-header">
      <SetterRotation side="home" number={rotation.home_setter_number} zone={rotation.home_setter_zone} abbreviation={abbreviations.home} />
      <span className="mo-point-header__centre">
        <span className="mo-score">
          <span className={clsx('mo-serve-dot', point.serving_team === 'home' && 'mo-serve-dot--on')} title={point.serving_team === 'home' ? 'Home serving' : undefined} />
          <span className={clsx('mo-score__value', loser === 'home' && 'mo-score__value--lost')}>{score.home}</span>
          <span className="mo-score__separator">:</span>
          <span className={clsx('mo-score__value', loser === 'away' && 'mo-score__value--lost')}>{score.away}</span>
          <span className={clsx('mo-serve-dot', point.serving_team === 'away' && 'mo-serve-dot--on')} title={point.serving_team === 'away' ? 'Away serving' : undefined} />
        </span>
        <span className="mo-point-header__marks">
          <SideMarks point={point} side="home" />
          <SideMarks point={point} side="away" />
        </span>
      </span>
      <SetterRotation side="away" number={rotation.away_setter_number} zone={rotation.away_setter_zone} abbreviation={abbreviations.away} />
    </span>
  );
}
