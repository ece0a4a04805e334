import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { PlayerLabel, type PlayerLabelProps } from './PlayerLabel';

const team = { id: 't1', name: 'Rosso Volley' };

describe('player label', () => {
  it.each<[string, PlayerLabelProps, string]>([
    ['a named player of a team', { team, jerseyNumber: 7, playerName: 'Rossi', role: 'OPP' }, '7RossiRosso VolleyOP'],
    ['a player without a name', { team, jerseyNumber: 0 }, '0Rosso Volley'],
    ['a player without a team or name', { jerseyNumber: 12, role: 'field' }, '12#12'],
    ['a player without a number', { playerName: 'Rossi' }, '–Rossi'],
    ['a player whose role is hidden', { jerseyNumber: 4, playerName: 'Verdi', role: 'MB', showRole: false }, '4Verdi'],
  ])('shows %s', (_case, props, text) => {
    const { container } = render(<PlayerLabel {...props} />);
    expect(container.textContent).toBe(text);
  });

  it('titles the pill with the role and leaves the field without one', () => {
    const { rerender } = render(<PlayerLabel jerseyNumber={9} role="OPP" />);
    expect(screen.getByTitle('Opposite').textContent).toBe('OP');
    rerender(<PlayerLabel jerseyNumber={9} role="field" />);
    expect(screen.queryByTitle('Field')).toBeNull();
  });

  it('shows the team badge letter only when asked', () => {
    const { rerender } = render(<PlayerLabel team={team} jerseyNumber={3} />);
    expect(screen.queryByRole('img', { name: 'Rosso Volley' })).toBeNull();
    rerender(<PlayerLabel team={team} jerseyNumber={3} showTeamFallbackLetter />);
    expect(screen.getByRole('img', { name: 'Rosso Volley' }).textContent).toBe('R');
  });
});
