import { fireEvent, render, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { AttackZonesRecord } from '../teamRecords';
import { AttackZoneHeatmap } from './AttackZoneHeatmap';

const record: AttackZonesRecord = {
  total_attacks: 30,
  sde: 0.72,
  by_origin: [
    { zone: 4, attempts: 20, kill_pct: 0.45 },
    { zone: 2, attempts: 10, kill_pct: 0.3 },
  ],
  by_target: [],
};

const zonesOf = (grid: string) =>
  [...screen.getByRole('group', { name: grid }).querySelectorAll('[data-zone]')].map((cell) => Number(cell.getAttribute('data-zone')));

describe('attack-zone heat map', () => {
  it('draws both courts in the orientation it starts with and switches', () => {
    render(<AttackZoneHeatmap teamName="Rosso Volley" record={record} orientation="vertical" />);
    expect(screen.getByText('30 attacks')).toBeTruthy();
    expect(screen.getByText('72.0%')).toBeTruthy();
    expect(screen.getByText('diverse — hard to scout')).toBeTruthy();
    expect(zonesOf('Attack origin')).toEqual([1, 6, 5, 9, 8, 7, 2, 3, 4]);
    expect(zonesOf('Attack target')).toEqual([4, 3, 2, 7, 8, 9, 5, 6, 1]);
    expect(screen.getAllByText(/^Attack (origin|target) — /).map((caption) => caption.textContent)).toEqual([
      'Attack origin — own court',
      "Attack target — opponent's court",
    ]);

    const orientation = screen.getByRole('radiogroup', { name: 'Court orientation' });
    expect(within(orientation).getByRole('radio', { name: 'Vertical' }).getAttribute('aria-checked')).toBe('true');
    fireEvent.click(within(orientation).getByRole('radio', { name: 'Horizontal' }));
    expect(zonesOf('Attack origin')).toEqual([5, 7, 4, 6, 8, 3, 1, 9, 2]);
    expect(zonesOf('Attack target')).toEqual([2, 9, 1, 3, 8, 6, 4, 7, 5]);
    expect(screen.getByText('Shade = attack volume; number = attempts; % = kill rate. Court zones 1–9.')).toBeTruthy();
  });

  it('shades each cell against the busiest zone and writes light text on dark shades', () => {
    render(<AttackZoneHeatmap teamName="Rosso Volley" record={record} />);
    const cell = (zone: number) => screen.getByRole('group', { name: 'Attack origin' }).querySelector(`[data-zone="${zone}"]`)!;
    const shade = (zone: number) => cell(zone).querySelector('.an-heat__shade')!.getAttribute('fill-opacity');
    expect(Number(shade(4))).toBeCloseTo(0.9);
    expect(Number(shade(2))).toBeCloseTo(0.18 + 0.72 * 0.5);
    expect(Number(shade(9))).toBeCloseTo(0.18);
    expect(cell(4).textContent).toBe('Z42045.0% kill');
    expect(cell(4).classList.contains('an-heat__cell--light')).toBe(true);
    expect(cell(2).classList.contains('an-heat__cell--light')).toBe(false);
    expect(cell(9).textContent).toBe('Z9—');
  });

  it('shows a dash in every zone of a court without attempts', () => {
    render(<AttackZoneHeatmap teamName="Rosso Volley" record={record} />);
    const target = screen.getByRole('group', { name: 'Attack target' });
    expect(within(target).getAllByText('—')).toHaveLength(9);
  });

  it.each([
    ['without cells', { total_attacks: 0, by_origin: [], by_target: [] }],
    ['without a record', null],
  ])('says there is no data %s', (_case, value) => {
    render(<AttackZoneHeatmap teamName="Rosso Volley" record={value} />);
    expect(screen.getByText('No attack-zone data for this team. (Some scout files omit zone codes.)')).toBeTruthy();
  });
});
