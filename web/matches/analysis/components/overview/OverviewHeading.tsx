import { formatDateLine } from '../../../catalogue/labels';
import type { DecoratedMatch } from '../../../catalogue/types';
import type { TeamNames } from '../../../player/teamNames';
import type { ScoutSummary } from '../../../scout/types';
import { setChips, setsWonText } from '../../overviewRows';
import { RoundCaption } from './RoundCaption';
import './OverviewHeading.css';

export interface OverviewHeadingProps {
  match: DecoratedMatch;
  summary: ScoutSummary | null | undefined;
  names: TeamNames;
}

/** The round, both teams around the sets won, the set scores and when it is played. */
export function OverviewHeading({ match, summary, names }: OverviewHeadingProps) {
  const setsWon = setsWonText(summary);
  const chips = setChips(summary);
  return (
    <header className="mo-heading">
      <RoundCaption round={match.round} />
      <h1 className="mo-heading__teams">
        <span className="mo-heading__team">{names.home}</span>
        <span className={setsWon ? 'mo-heading__score' : 'mo-heading__vs'}>{setsWon ?? 'vs'}</span>
        <span className="mo-heading__team mo-heading__team--away">{names.away}</span>
      </h1>
      {chips.length > 0 && (
        <ul className="mo-heading__sets" aria-label="Set scores">
          {chips.map((chip, index) => (
            // A set's place is its identity: two sets may end with the same score.
            <li key={index} className="mo-heading__set">
              {chip}
            </li>
          ))}
        </ul>
      )}
      <p className="mo-heading__date">{formatDateLine(match, '·')}</p>
    </header>
  );
}
