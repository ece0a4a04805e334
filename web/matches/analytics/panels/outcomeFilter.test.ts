import { describe, expect, it } from 'vitest';
import { menuLabel, OUTCOME_MENUS, outcomeCaption, pickOutcome, toParams, type OutcomeFilter } from './outcomeFilter';

const setWon: OutcomeFilter = { key: 'won_set', value: true };
const afterLoss: OutcomeFilter = { key: 'prev_set_won', value: false };

describe('outcome filter', () => {
  it('offers three menus with a none entry and two values each', () => {
    expect(OUTCOME_MENUS.map((menu) => [menu.label, ...menu.choices.map((choice) => choice.label)])).toEqual([
      ['This set', 'This set won', 'This set lost'],
      ['Previous set', 'After a win', 'After a loss'],
      ['This match', 'Match won', 'Match lost'],
    ]);
  });

  it.each([
    ['nothing chosen', null, null, null],
    ['a value in another menu', setWon, ['prev_set_won', false], afterLoss],
    ['a value in the same menu', setWon, ['won_set', false], { key: 'won_set', value: false }],
    ['none in the active menu', afterLoss, ['prev_set_won', null], null],
    ['none in another menu', afterLoss, ['match_won', null], afterLoss],
  ] as const)('after %s keeps only one outcome', (_case, current, pick, expected) => {
    const [key, value] = pick ?? ['won_set', null];
    expect(pickOutcome(current, key, value)).toEqual(expected);
  });

  it.each([
    [setWon, 'Lineups in sets this team won.', { won_set: true }],
    [{ key: 'won_set', value: false }, 'Lineups in sets this team lost.', { won_set: false }],
    [{ key: 'prev_set_won', value: true }, 'Lineups in the set after a win.', { prev_set_won: true }],
    [afterLoss, 'Lineups in the set after a loss.', { prev_set_won: false }],
    [{ key: 'match_won', value: true }, 'Lineups in matches this team won.', { match_won: true }],
    [{ key: 'match_won', value: false }, 'Lineups in matches this team lost.', { match_won: false }],
    [null, null, {}],
  ] as const)('%j has its caption and request parameter', (outcome, caption, params) => {
    expect(outcomeCaption(outcome)).toBe(caption);
    expect(toParams(outcome)).toEqual(params);
  });

  it('names a chip by its active value, else by the menu', () => {
    expect(OUTCOME_MENUS.map((menu) => menuLabel(menu, afterLoss))).toEqual(['This set', 'After a loss', 'This match']);
  });
});
