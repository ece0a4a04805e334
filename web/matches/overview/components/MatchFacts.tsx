import { CalendarDays, MapPin, type LucideIcon } from 'lucide-react';
import { formatDateLine, matchTitle } from '../../catalogue/labels';
import type { DecoratedMatch } from '../../catalogue/types';
import './MatchFacts.css';

/** The two teams by their full names, when and where they play: what a header of abbreviations leaves out. */
export function MatchFacts({ match }: { match: DecoratedMatch }) {
  const facts = [
    { icon: CalendarDays, text: formatDateLine(match, '·') },
    { icon: MapPin, text: match.location?.trim() },
  ].filter((fact): fact is { icon: LucideIcon; text: string } => Boolean(fact.text));
  return (
    <div className="mo-facts">
      <p className="mo-facts__teams">{matchTitle(match)}</p>
      {facts.length > 0 && (
        <ul className="mo-facts__list">
          {facts.map(({ icon: Icon, text }) => (
            <li key={text}>
              <Icon size={13} aria-hidden="true" />
              {text}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
