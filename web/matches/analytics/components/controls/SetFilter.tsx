import { SET_FILTER_OPTIONS, type SetNumber } from '../../analyticsFilters';
import { ChoiceMenu } from './ChoiceMenu';

export interface SetFilterProps {
  value: SetNumber;
  onChange(value: SetNumber): void;
}

/** "Full Match" or one set. */
export function SetFilter({ value, onChange }: SetFilterProps) {
  return <ChoiceMenu label="Set" value={value} options={SET_FILTER_OPTIONS} onChange={onChange} />;
}
