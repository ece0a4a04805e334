import { MATCHES_FILTER_OPTIONS, type LastNMatches } from '../../analyticsFilters';
import { ChoiceMenu } from './ChoiceMenu';

export interface MatchesFilterProps {
  value: LastNMatches;
  onChange(value: LastNMatches): void;
}

/** All of the team's matches or only its most recent ones. */
export function MatchesFilter({ value, onChange }: MatchesFilterProps) {
  return <ChoiceMenu label="Matches" value={value} options={MATCHES_FILTER_OPTIONS} onChange={onChange} />;
}
