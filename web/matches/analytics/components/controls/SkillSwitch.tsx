import { TogglePills } from '../../../../core/ui/TogglePills';
import { SKILL_LABELS, type SkillKey } from '../../../metrics/formulas';
import './SkillSwitch.css';

export interface SkillSwitchProps<Skill extends SkillKey> {
  /** The skills on offer, in their order. */
  skills: readonly Skill[];
  value: Skill;
  onChange(skill: Skill): void;
}

/** One skill of several, as a row of pills that wraps on a narrow pane. */
export function SkillSwitch<Skill extends SkillKey>({ skills, value, onChange }: SkillSwitchProps<Skill>) {
  const options = skills.map((skill) => ({ value: skill, label: SKILL_LABELS[skill] }));
  return <TogglePills<Skill> value={value} onValueChange={onChange} options={options} label="Skill" className="analytics-skills" />;
}
