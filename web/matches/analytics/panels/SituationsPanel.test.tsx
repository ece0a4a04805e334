import { render, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { SIGN_TONE_COLOURS } from '../../metrics/colourRules';
import type { SituationsRecord } from '../teamRecords';
import { SituationsPanel } from './SituationsPanel';

const split = (label: string, rallies: number, win_pct: number, delta: number) => ({ key: label.toLowerCase(), label, rallies, win_pct, delta });

const record: SituationsRecord = {
  total_rallies: 240,
  baseline_win_pct: 0.5,
  splits: [split('After a timeout', 19, 0.505, 0.005), split('Fifth set', 20, 0.52, 0.02), split('After losing a set', 40, 0.42, -0.08)],
};

describe('situations panel', () => {
  it('shows the baseline and one row per split with its tone, sample mark and baseline marker', () => {
    const { container } = render(<SituationsPanel teamName="Rosso Volley" record={record} />);
    expect(container.querySelector('.an-team-card__line')?.textContent).toBe('Baseline rally win rate 50.0% · 240 rallies');
    expect(screen.getByText('Win% · vs baseline')).toBeTruthy();
    const rows = screen.getAllByRole('listitem');
    expect(rows.map((row) => row.textContent)).toEqual([
      'After a timeout19 rallieslow n50.5%+0.5%',
      'Fifth set20 rallies52.0%+2.0%',
      'After losing a set40 rallies42.0%-8.0%',
    ]);
    expect(rows.map((row) => row.getAttribute('data-tone'))).toEqual(['neutral', 'positive', 'negative']);
    expect((within(rows[1]!).getByText('+2.0%') as HTMLElement).style.color).toBe(SIGN_TONE_COLOURS.positive);
    const markers = container.querySelectorAll('[title="Baseline: 50.0%"]');
    expect(markers).toHaveLength(3);
    expect((markers[0] as HTMLElement).style.left).toBe('50%');
  });

  it.each([
    ['without rallies', { total_rallies: 0, baseline_win_pct: 0, splits: [] }, "No rally data yet for this team. Re-aggregate the edition's matches to populate it."],
    ['without a record', null, "No rally data yet for this team. Re-aggregate the edition's matches to populate it."],
    ['without splits', { total_rallies: 30, baseline_win_pct: 0.5, splits: [] }, 'None of these situations occurred in the selected matches.'],
  ])('says so %s', (_case, value, text) => {
    render(<SituationsPanel teamName="Rosso Volley" record={value} />);
    expect(screen.getByText(text)).toBeTruthy();
  });
});
