import { fireEvent, render, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import type { StartingLineupRecord } from '../teamRecords';
import type { OutcomeFilter } from './outcomeFilter';
import { StartingRotationPanel } from './StartingRotationPanel';

const bucket = (key: string, count: number, pct: number) => ({ key, count, pct, player_name: null });

const record: StartingLineupRecord = {
  total_sets: 10,
  by_zone: [bucket('Z1', 6, 0.6), bucket('Z4', 4, 0.4)],
  by_row: [bucket('back', 6, 0.6), bucket('front', 4, 0.4)],
  by_setter: [
    { ...bucket('#7', 7, 0.7), player_name: 'Rossi', role: 'setter', by_zone: [bucket('Z1', 7, 1)], by_row: [bucket('back', 7, 1)] },
    { ...bucket('#12', 3, 0.3), player_name: 'Bianchi', role: 'setter', by_zone: [bucket('Z4', 3, 1)], by_row: [bucket('front', 3, 1)] },
  ],
};
const oneSetter: StartingLineupRecord = { ...record, by_setter: record.by_setter.slice(0, 1) };

const section = (name: string) => screen.getByRole('region', { name });
const lines = (name: string) => within(section(name)).getAllByRole('listitem').map((item) => item.textContent);

describe('starting rotation panel', () => {
  it('lists zones, rows and setters with their shares', () => {
    render(<StartingRotationPanel teamName="Rosso Volley" record={record} />);
    expect(screen.getByText('10 sets analyzed')).toBeTruthy();
    expect(screen.getByText('Z1 = back-right (server)')).toBeTruthy();
    expect(lines('Setter start zone')).toEqual(['Z160.0% (6)', 'Z440.0% (4)']);
    expect(lines('Front / back row')).toEqual(['Back row60.0% (6)', 'Front row40.0% (4)']);
    expect(lines('Who sets')).toEqual(['7RossiS70.0% (7)', '12BianchiS30.0% (3)']);
    expect(screen.getByText('Tap a jersey to see only their start zones')).toBeTruthy();
    expect(screen.queryByLabelText('Setter start court')).toBeNull();
  });

  it('narrows to a tapped setter and back, through the switch or the list', () => {
    render(<StartingRotationPanel teamName="Rosso Volley" record={record} showCourt />);
    const setterSwitch = screen.getByRole('radiogroup', { name: 'Setter' });
    expect(within(setterSwitch).getAllByRole('radio').map((radio) => radio.textContent)).toEqual(['All', '7', '12']);

    fireEvent.click(within(section('Who sets')).getByRole('button', { name: /Bianchi/ }));
    expect(screen.getByText('3 sets analyzed · this setter')).toBeTruthy();
    expect(lines('Setter start zone')).toEqual(['Z4100.0% (3)']);
    expect(within(section('Who sets')).getByRole('button', { name: /Bianchi/ }).getAttribute('aria-pressed')).toBe('true');
    expect(within(setterSwitch).getByRole('radio', { name: '12' }).getAttribute('aria-checked')).toBe('true');

    fireEvent.click(within(section('Who sets')).getByRole('button', { name: /Bianchi/ }));
    expect(screen.getByText('10 sets analyzed')).toBeTruthy();
    fireEvent.click(within(setterSwitch).getByRole('radio', { name: '7' }));
    expect(lines('Front / back row')).toEqual(['Back row100.0% (7)']);
  });

  it('with one setter hides the switch and makes its line plain', () => {
    render(<StartingRotationPanel teamName="Rosso Volley" record={oneSetter} />);
    expect(screen.queryByRole('radiogroup', { name: 'Setter' })).toBeNull();
    expect(within(section('Who sets')).queryByRole('button')).toBeNull();
    expect(screen.getByText('Starting setter in the lineup — 5-1 one jersey, 6-2 two')).toBeTruthy();
  });

  it('follows a setter chosen by the caller and hides the switch when asked', () => {
    const onSelectSetter = vi.fn();
    render(<StartingRotationPanel teamName="Rosso Volley" record={record} selectedSetter="#7" onSelectSetter={onSelectSetter} hideSetterSwitch />);
    expect(screen.queryByRole('radiogroup', { name: 'Setter' })).toBeNull();
    expect(screen.getByText('7 sets analyzed · this setter')).toBeTruthy();
    fireEvent.click(within(section('Who sets')).getByRole('button', { name: /Rossi/ }));
    expect(onSelectSetter).toHaveBeenCalledWith('all');
    expect(screen.getByText('7 sets analyzed · this setter')).toBeTruthy();
  });

  it('draws the court with the net above zones 4 3 2 and 5 6 1', () => {
    const { container } = render(<StartingRotationPanel teamName="Rosso Volley" record={record} showCourt />);
    const court = screen.getByLabelText('Setter start court');
    expect(within(court).getByText('Net')).toBeTruthy();
    const zones = [...container.querySelectorAll('[data-zone]')];
    expect(zones.map((zone) => zone.getAttribute('data-zone'))).toEqual(['4', '3', '2', '5', '6', '1']);
    expect(zones.map((zone) => zone.textContent)).toEqual(['Z440.0%4 sets', 'Z3—', 'Z2—', 'Z5—', 'Z6—', 'Z160.0%6 sets']);
  });

  it('keeps the outcome chips and an empty card when the filter leaves no set', () => {
    function Controlled() {
      const [outcome, setOutcome] = useState<OutcomeFilter | null>({ key: 'won_set', value: true });
      return (
        <StartingRotationPanel
          teamName="Rosso Volley"
          record={{ total_sets: 0, by_zone: [], by_row: [], by_setter: [] }}
          outcome={outcome}
          onOutcomeChange={setOutcome}
          emptyText="No sets match these filters."
        />
      );
    }
    render(<Controlled />);
    expect(screen.getByText('0 sets analyzed')).toBeTruthy();
    expect(screen.getByText('No sets match these filters.')).toBeTruthy();
    expect(screen.getByText('Lineups in sets this team won.')).toBeTruthy();
    const chips = screen.getByRole('group', { name: 'Outcome' });
    expect(within(chips).getAllByRole('button').map((chip) => chip.textContent)).toEqual(['This set won', 'Previous set', 'This match']);

    fireEvent.click(within(chips).getByRole('button', { name: /^Previous set/ }));
    fireEvent.click(screen.getByRole('menuitemcheckbox', { name: 'After a loss' }));
    expect(within(chips).getAllByRole('button').map((chip) => chip.textContent)).toEqual(['This set', 'After a loss', 'This match']);
    expect(screen.getByText('Lineups in the set after a loss.')).toBeTruthy();
  });

  it('without an outcome filter shows only the default empty text', () => {
    render(<StartingRotationPanel teamName="Rosso Volley" record={null} />);
    expect(screen.queryByText('0 sets analyzed')).toBeNull();
    expect(screen.queryByRole('group', { name: 'Outcome' })).toBeNull();
    expect(screen.getByText("No starting-rotation data yet for this team. Re-aggregate the edition's matches to populate it.")).toBeTruthy();
  });
});
