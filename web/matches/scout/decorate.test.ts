import { describe, expect, it } from 'vitest';
import { decorateAction, hitTypeLabel, resultSymbol, skillCode, tempoCode } from './decorate';
import type { ScoutAction } from './types';

describe('action notation', () => {
  it.each([
    ['plus', '+'],
    ['minus', '-'],
    ['double-plus', '#'],
    ['double-minus', '='],
    ['exclamation', '!'],
    ['slash', '/'],
    ['Plus ', '+'],
    ['  DOUBLE-MINUS', '='],
    ['weird', 'weird'],
    [null, ''],
  ])('result %j is %j', (value, symbol) => {
    expect(resultSymbol(value)).toBe(symbol);
  });

  it.each([
    ['service', 'S'],
    ['reception', 'R'],
    ['set', 'E'],
    ['attack', 'A'],
    ['block', 'B'],
    ['dig', 'D'],
    ['freeball', 'F'],
    ['free ball', 'F'],
    ['Free-Ball', 'F'],
    ['fb', 'F'],
    ['Overpass', 'Overpass'],
  ])('skill %j is %j', (value, code) => {
    expect(skillCode(value)).toBe(code);
  });

  it.each([
    ['high', 'H'],
    ['medium', 'M'],
    ['quick', 'Q'],
    ['tense', 'T'],
    ['super', 'U'],
    ['fast', 'N'],
    ['other', 'O'],
    [' Quick', 'Q'],
    ['z', 'z'],
  ])('tempo %j is %j', (value, code) => {
    expect(tempoCode(value)).toBe(code);
  });

  it.each([
    ['H', 'Hard'],
    ['M', 'Medium'],
    ['S', 'Soft'],
    ['T', 'Tip'],
    ['O', 'Other'],
    ['t', 'Tip'],
    ['X', 'X'],
    [undefined, ''],
  ])('hit type %j is %j', (value, label) => {
    expect(hitTypeLabel(value)).toBe(label);
  });

  it('adds the four derived fields and keeps the rest', () => {
    const action = {
      id: 'a1',
      point_id: 'p1',
      point: { set_id: 's1' },
      team: 'home',
      player_number: 7,
      skill: 'attack',
      skill_type: 'quick',
      result_action: 'double-plus',
      phase: 'SO',
      details: { hit_type: 'H', from_zone: 4, to_zone: 1, num_blockers: 2 },
      local_timestamp: '01.02.03',
      parser_id: '42',
      action_index: 3,
    } as ScoutAction;
    expect(decorateAction(action)).toEqual({
      ...action,
      _result_action_abbr: '#',
      _skill_abbr: 'A',
      _skill_type_abbr: 'Q',
      _hit_type_label: 'Hard',
    });
  });

  it('copes with an action without details', () => {
    const action = { id: 'a2', skill: 'service', details: null } as ScoutAction;
    expect(decorateAction(action)).toMatchObject({ _skill_abbr: 'S', _hit_type_label: '', _result_action_abbr: '' });
  });
});
