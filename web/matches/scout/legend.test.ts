import { describe, expect, it } from 'vitest';
import { decorateAction } from './decorate';
import { NOTATION_LEGEND, phaseChipTone } from './legend';
import type { ScoutAction } from './types';

describe('the notation legend', () => {
  it('lists its six tables in order', () => {
    expect(NOTATION_LEGEND.map((table) => table.title)).toEqual([
      'Skill',
      'Tempo',
      'Result',
      'Phase',
      'Serve sequence',
      'Running stats',
    ]);
    expect(NOTATION_LEGEND.map((table) => table.entries.map((entry) => entry.code).join(' '))).toEqual([
      'S R E A B D F',
      'Q U N T M H O',
      '# + ! - / =',
      'SO BP',
      '1st 2nd 3rd 4th+',
      'T E A P K',
    ]);
  });

  it('explains exactly the codes that action rows print', () => {
    const skills = ['service', 'reception', 'set', 'attack', 'block', 'dig', 'freeball'];
    const printed = skills.map((skill) => decorateAction({ skill } as ScoutAction)._skill_abbr);
    expect(printed.sort()).toEqual(NOTATION_LEGEND[0]!.entries.map((entry) => entry.code).sort());
  });

  it.each([
    ['BP', 'strong'],
    ['SO', 'soft'],
    ['', 'soft'],
    [null, 'soft'],
  ])('shows phase %j in a %s tone', (phase, tone) => {
    expect(phaseChipTone(phase)).toBe(tone);
  });
});
