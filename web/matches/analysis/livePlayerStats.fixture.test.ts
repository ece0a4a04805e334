// Live statistics of the first two sets of a real match, checked against
// counts taken straight from the scout file's lines, not through the parser:
// lines 68–774 of fixtures/scout/stuttgart-schwerin-2018.dvw hold those two
// sets. A line starts with the side ("*" home, "a" away), the jersey in two
// digits, the skill letter, the tempo and the result symbol, so for example
//   sed -n 68,774p stuttgart-schwerin-2018.dvw | grep -c '^a06A.#'
// counts away 6's attack kills. The phase of an attack is SO when the
// rally's serve line belongs to the other side (awk over the same lines,
// remembering the last serve line's side), and a serve's SPI grade comes
// from the first reception line after it.
import { describe, expect, it } from 'vitest';
import { STUTTGART_SETS } from './fixtures/scoutFixture';
import { livePlayerStats } from './livePlayerStats';

const actions = STUTTGART_SETS.flatMap((set) => set.actions);
const stats = livePlayerStats(actions, 'm1', { home: 'stuttgart', away: 'schwerin' });
const player = (team: string, jersey: number) => stats.find((entry) => entry.team_id === team && entry.player_number === jersey);
const row = (team: string, jersey: number, skill: string) => player(team, jersey)?.rows.find((entry) => entry.skill === skill);

describe('live statistics of a real match', () => {
  it.each([
    // grep -c '^\*17S', '^\*17S.#', '^\*17S.[+/]', '^\*17S.='
    ['home 17 serves', 'stuttgart', 17, 'serve', { total: 4, aces: 0, positives: 0, errors: 2 }],
    // '^a06S' 12, '#' 1, '[#+/]' 4, '=' 0
    ['away 6 serves', 'schwerin', 6, 'serve', { total: 12, aces: 1, positives: 4, errors: 0 }],
    // '^a06R' 7, '[#+]' 4, '[=/]' 0
    ['away 6 receives', 'schwerin', 6, 'reception', { total: 7, positives: 4, errors: 0 }],
    // '^a06A' 10, '#' 2, '=' 1, '/' 1; 8 of them after the other side served, both kills among those
    ['away 6 attacks', 'schwerin', 6, 'attack', { total: 10, kills: 2, errors: 1, blocks: 1 }],
    ['away 6 attacks after reception', 'schwerin', 6, 'attack_ra', { total: 8, kills: 2 }],
    ['away 6 attacks in transition', 'schwerin', 6, 'attack_ta', { total: 2, kills: 0 }],
    // '^\*05B' 6, '#' 2, '[=/]' 1
    ['home 5 blocks', 'stuttgart', 5, 'block', { total: 6, kills: 2, errors: 1 }],
    // '^a10E' 20, '[#+]' 20, '=' 0
    ['away 10 sets', 'schwerin', 10, 'set', { total: 20, positives: 20, errors: 0 }],
  ])('count %s as the file has them', (_case, team, jersey, skill, expected) => {
    expect(row(team, jersey, skill)).toMatchObject(expected);
  });

  it('grade away 6\'s twelve serves by the receptions they forced', () => {
    // An ace (1), three medium passes (0.4), a poor one (0.6), four perfect (0), a good one (0.2), two overpasses (0.8).
    expect(player('schwerin', 6)?.spi).toBe(38.3);
  });

  it('rate away 6 over serve, reception, attack and block', () => {
    // '^a06B' 3, '#' 0, '[=/]' 1. Efficiencies: attack (2 − 1 − 1) / 10 = 0, serve (1 + 4) / 12,
    // reception 4 / 7, block −1 / 3; weighted 0.5, 0.2, 0.15, 0.15 → 0.119 → (1.119 / 2) × 100.
    expect(row('schwerin', 6, 'block')).toMatchObject({ total: 3, kills: 0, errors: 1 });
    expect(player('schwerin', 6)?.pps).toBe(56);
  });

  it('give home 17, with four serves only, no SPI', () => {
    expect(player('stuttgart', 17)).not.toHaveProperty('spi');
  });
});
