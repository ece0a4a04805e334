import { describe, expect, it } from 'vitest';
import { rolePill } from './courtRoles';

describe('court roles', () => {
  it.each([
    ['setter', { text: 'S', title: 'Setter', accent: 'setter' }],
    ['libero', { text: 'L', title: 'Libero', accent: 'libero' }],
    ['OH', { text: 'OH', title: 'Outside Hitter', accent: 'outside' }],
    ['MB', { text: 'MB', title: 'Middle Blocker', accent: 'middle' }],
    ['OPP', { text: 'OP', title: 'Opposite', accent: 'opposite' }],
    ['field', null],
    ['', null],
    ['coach', null],
    ['toString', null],
    [null, null],
    [undefined, null],
  ])('%s has the pill %j', (role, pill) => {
    expect(rolePill(role)).toEqual(pill);
  });
});
