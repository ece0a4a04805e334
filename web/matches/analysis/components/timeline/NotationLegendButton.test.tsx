import { fireEvent, render, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { NotationLegendButton } from './NotationLegendButton';

describe('the notation legend button', () => {
  it('opens "Action Notation" with its intro and six tables, and closes', async () => {
    render(<NotationLegendButton />);
    fireEvent.click(screen.getByRole('button', { name: 'Action notation legend' }));
    const legend = await screen.findByRole('dialog', { name: 'Action Notation' });
    expect(within(legend).getByText(/^What the letters and symbols on each action row mean/)).toBeTruthy();
    expect(within(legend).getAllByRole('table').map((table) => table.querySelector('caption')!.textContent)).toEqual([
      'Skill',
      'Tempo',
      'Result',
      'Phase',
      'Serve sequence',
      'Running stats',
    ]);
    fireEvent.click(within(legend).getByRole('button', { name: 'Close' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});
