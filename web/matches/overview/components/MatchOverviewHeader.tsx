import { CalendarDays, MapPin, Trophy, type LucideIcon } from 'lucide-react';
import { AppBar } from '../../../core/ui/AppBar';
import { PageHeader } from '../../../core/ui/PageHeader';
import { TeamLogo } from '../../../core/ui/TeamLogo';
import { useIsWide } from '../../../core/ui/useIsWide';
import { formatDateLine, matchTitle } from '../../catalogue/labels';
import type { DecoratedMatch } from '../../catalogue/types';
import './MatchOverviewHeader.css';

export interface MatchOverviewHeaderProps {
  match: DecoratedMatch;
  /** Without it, back goes one step back in the history. */
  onBack?: () => void;
}

export function MatchOverviewHeader({ match, onBack }: MatchOverviewHeaderProps) {
  const wide = useIsWide();
  const title = matchTitle(match);
  const dateLine = formatDateLine(match, '·');
  // The wide header already carries the date line under the title.
  const facts = [
    { icon: CalendarDays, text: wide ? null : dateLine },
    { icon: Trophy, text: match.round },
    { icon: MapPin, text: match.location },
  ].filter((fact): fact is { icon: LucideIcon; text: string } => Boolean(fact.text));
  return (
    <>
      {wide ? <PageHeader title={title} subtitle={dateLine} showBack onBack={onBack} /> : <AppBar title={title} onBack={onBack} />}
      <div className="mo-hero">
        <div className="mo-hero__teams">
          <span className="mo-hero__team mo-hero__team--home">
            <TeamLogo src={match.home_team_logo} name={match.home_team_name} countryCode={match.home_team_country_code} size={40} />
            <span className="mo-hero__team-name">{match.home_team_name}</span>
          </span>
          <span className="mo-hero__versus" aria-hidden="true">
            vs
          </span>
          <span className="mo-hero__team mo-hero__team--away">
            <TeamLogo src={match.away_team_logo} name={match.away_team_name} countryCode={match.away_team_country_code} size={40} />
            <span className="mo-hero__team-name">{match.away_team_name}</span>
          </span>
        </div>
        {facts.length > 0 && (
          <ul className="mo-hero__facts">
            {facts.map(({ icon: Icon, text }) => (
              <li key={text}>
                <Icon size={14} aria-hidden="true" />
                {text}
              </li>
            ))}
          </ul>
        )}
      </div>
    </>
  );
}
