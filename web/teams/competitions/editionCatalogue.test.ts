import { describe, expect, it } from 'vitest';
import { buildEditionCatalogue } from './editionCatalogue';
import type { Edition, League } from './types';

function league(id: string, fields: Partial<League> = {}, editions: Edition[] = []): League {
  return { id, name: `League ${id}`, country: 'Italy', gender: 'female', league_type: 'league', level: 'club', editions, ...fields };
}

const edition = (id: string, year: string, fields: Partial<Edition> = {}): Edition => ({ id, edition_year: year, ...fields });

describe('edition catalogue', () => {
  it('carries the league data into each edition, with the defaults for missing values', () => {
    const leagues = [
      league('l1', { logo_url: 'logos/l1.png', country_code: 'IT' }, [edition('e1', '2024-2025', { league_name: 'Serie A1' })]),
      league('l2', { level: '', logo_url: null, gender: undefined as never, league_type: undefined as never }, [edition('e2', '2023')]),
    ];
    expect(buildEditionCatalogue(leagues)).toEqual([
      {
        id: 'e1',
        edition_year: '2024-2025',
        league_name: 'Serie A1',
        league_logo_url: 'logos/l1.png',
        country: 'Italy',
        country_code: 'IT',
        gender: 'female',
        edition_type: 'league',
        level: 'club',
      },
      {
        id: 'e2',
        edition_year: '2023',
        league_name: 'League l2',
        league_logo_url: '',
        country: 'Italy',
        country_code: null,
        gender: '',
        edition_type: '',
        level: 'club',
      },
    ]);
  });

  it('lists an edition present in two leagues once, as the last league has it', () => {
    const shared = edition('e1', '2025');
    const entries = buildEditionCatalogue([league('l1', { country: 'Italy' }, [shared]), league('l2', { country: 'Spain' }, [shared])]);
    expect(entries).toHaveLength(1);
    expect(entries[0]).toMatchObject({ id: 'e1', country: 'Spain', league_name: 'League l2' });
  });

  it('orders by the year text, highest first', () => {
    const leagues = [
      league('l1', {}, [edition('a', '2024-2025'), edition('b', 'Spring'), edition('c', '2025-2026')]),
      league('l2', {}, [edition('d', '2025'), edition('e', '')]),
    ];
    expect(buildEditionCatalogue(leagues).map((entry) => entry.edition_year)).toEqual([
      'Spring',
      '2025-2026',
      '2025',
      '2024-2025',
      '',
    ]);
  });

  it('is empty without leagues or editions', () => {
    expect(buildEditionCatalogue([])).toEqual([]);
    expect(buildEditionCatalogue([league('l1')])).toEqual([]);
  });
});
