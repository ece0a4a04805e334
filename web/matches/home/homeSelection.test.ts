import { describe, expect, it } from 'vitest';
import type { Edition, League } from '../../teams/competitions/types';
import { needsEditionList, nextHomeSelection, type SelectionInputs } from './homeSelection';

function league(id: string, editions: Partial<Edition>[], fields: Partial<League> = {}): League {
  return {
    id,
    name: id,
    country: 'Italy',
    gender: 'female',
    league_type: 'league',
    level: 'club',
    editions: editions.map((edition) => ({ id: `${id}-${edition.edition_year}`, edition_year: '', league_id: id, ...edition })),
    ...fields,
  };
}

const serieA = league('serie-a', [{ edition_year: '2024-2025' }, { edition_year: '2025-2026', accessible: false }]);
const empty = league('empty', []);
const vnl = league('vnl', [{ edition_year: '2025' }], { level: 'national' });
const standalone: Edition = { id: 'solo', edition_year: '2025', league_id: null };

function inputs(changes: Partial<SelectionInputs>): SelectionInputs {
  return {
    leagues: [vnl, empty, serieA],
    editions: undefined,
    routeEditionId: null,
    current: { leagueId: null, editionId: null },
    wide: false,
    isVisible: (l) => l.level !== 'national',
    ...changes,
  };
}

describe('home selection', () => {
  it('takes the edition in the address, with its league', () => {
    expect(nextHomeSelection(inputs({ routeEditionId: 'serie-a-2025-2026' }))).toEqual({
      leagueId: 'serie-a',
      editionId: 'serie-a-2025-2026',
    });
  });

  it('looks an edition no league lists up in the edition list, waiting for it', () => {
    const base = { routeEditionId: 'solo' };
    expect(needsEditionList(inputs(base))).toBe(true);
    expect(nextHomeSelection(inputs(base))).toBeNull();
    expect(nextHomeSelection(inputs({ ...base, editions: [standalone] }))).toEqual({ leagueId: null, editionId: 'solo' });
    expect(nextHomeSelection(inputs({ ...base, editions: [] }))).toEqual({ leagueId: null, editionId: 'solo' });
  });

  it('gives a chosen league its default edition', () => {
    expect(nextHomeSelection(inputs({ current: { leagueId: 'serie-a', editionId: null } }))).toEqual({
      leagueId: 'serie-a',
      editionId: 'serie-a-2024-2025',
    });
  });

  it('clears the edition of a league without editions', () => {
    expect(nextHomeSelection(inputs({ current: { leagueId: 'empty', editionId: 'serie-a-2024-2025' } }))).toEqual({
      leagueId: 'empty',
      editionId: null,
    });
  });

  it('keeps a complete selection', () => {
    expect(nextHomeSelection(inputs({ current: { leagueId: 'serie-a', editionId: 'serie-a-2025-2026' }, wide: true }))).toBeNull();
  });

  it('leaves an empty selection alone on the narrow layout', () => {
    expect(nextHomeSelection(inputs({}))).toBeNull();
    expect(needsEditionList(inputs({}))).toBe(false);
  });

  it('fills an empty selection on the desktop with the first visible league that has editions', () => {
    expect(nextHomeSelection(inputs({ wide: true }))).toEqual({ leagueId: 'serie-a', editionId: 'serie-a-2024-2025' });
  });

  it('falls back to the first league with editions when none of them is visible', () => {
    expect(nextHomeSelection(inputs({ wide: true, isVisible: () => false }))).toEqual({ leagueId: 'vnl', editionId: 'vnl-2025' });
  });

  it('takes the edition that starts last when no league has editions', () => {
    const editions: Edition[] = [
      { id: 'old', edition_year: '2023', start_date: '2023-10-01', league_id: 'x' },
      { id: 'new', edition_year: '2024', start_date: null, created_at: '2024-09-01T00:00:00Z', league_id: null },
      { id: 'undated', edition_year: '2022' },
    ];
    const base = { wide: true, leagues: [empty] };
    expect(needsEditionList(inputs(base))).toBe(true);
    expect(nextHomeSelection(inputs(base))).toBeNull();
    expect(nextHomeSelection(inputs({ ...base, editions }))).toEqual({ leagueId: null, editionId: 'new' });
    expect(nextHomeSelection(inputs({ ...base, editions: [] }))).toBeNull();
  });
});
