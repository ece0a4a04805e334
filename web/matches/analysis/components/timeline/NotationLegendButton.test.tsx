import { fireEvent, render, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { NotationLegendButton } from './NotationLegendButton';

describe('the notation legend button', () => {
  it('opens "Action Notation" with its intro and six tables, and closes', async () => {
    render(<NotationLegendButton />);
    fireEvent.click(screen.getByRole('button', { name: 'Action notation legend' }));
    const legend = await screen.findByRole('dialog', { name: 'Action Notation' });
    expect(
      within(legend).getByText('What the letters and symbols on each action row mean — e.g. S Q ! = Service · Quick tempo · Poor.'),
    ).toBeTruthy();
    const tables = within(legend).getAllByRole('table');
    expect(tables.map((table) => table.querySelector('caption')!.textContent)).toEqual([
      'Skill',
      'Tempo',
      'Result',
      'Phase',
      'Serve sequence',
      'Running stats',
    ]);
    const skill = within(tables[0]!).getByRole('row', { name: /^E Set/ });
    expect(skill.textContent).toBe('ESetThe set that feeds an attacker (coded E, not S, to avoid clashing with Service).');
    expect(within(tables[4]!).getAllByRole('row').slice(1).map((row) => row.firstChild!.textContent)).toEqual(['1st', '2nd', '3rd', '4th+']);
    fireEvent.click(within(legend).getByRole('button', { name: 'Close' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});
