import { fireEvent, render, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { TooltipProvider } from '../../../core/ui/Tooltip';
import { useThresholdPrefs } from '../thresholdStore';
import { ThresholdPrefsSection } from './ThresholdPrefsSection';

beforeEach(() => useThresholdPrefs.setState({ overrides: {}, revision: 0 }));

function renderSection() {
  return render(
    <TooltipProvider>
      <ThresholdPrefsSection />
    </TooltipProvider>,
  );
}

// Found through the label's text: role queries over all rows are slow in jsdom.
const row = (label: string) => screen.getByText(label, { selector: '.metric-threshold__name > span' }).closest('li')!;
const stepper = (label: string, cutoff: 'Good' | 'Fair') => within(row(label)).getByRole('group', { name: cutoff });
const press = (label: string, cutoff: 'Good' | 'Fair', button: 'Increase' | 'Decrease') =>
  fireEvent.click(within(stepper(label, cutoff)).getByRole('button', { name: button }));
const resetAll = () => screen.getByText('Reset all', { selector: 'button' }) as HTMLButtonElement;
const overrides = () => useThresholdPrefs.getState().overrides;

describe('stat colour settings', () => {
  it('lists every group in order with the default cut-offs and nothing to reset', () => {
    renderSection();
    expect(
      screen.getByText(
        'Your own cut-offs for what counts as good or fair. Changes apply immediately across Match Analysis, Video Review and Edition Analytics — the numbers themselves are unchanged. Saved on this device.',
      ),
    ).toBeTruthy();
    expect([...document.querySelectorAll('h3')].map((heading) => heading.textContent)).toEqual([
      'Efficiency',
      'Attack',
      'Serve',
      'Reception',
      'Block',
      'Setting',
      'Team & player',
    ]);
    expect([...screen.getByText('Serve', { selector: 'h3' }).closest('section')!.querySelectorAll('li')].map((item) => item.getAttribute('aria-labelledby'))).toEqual([
      'threshold-serve.ace_pct',
      'threshold-serve.err_pct',
      'threshold-serve.spi',
      'threshold-serve.pos_pct',
      'threshold-serve.neg_pct',
      'threshold-serve.penalty_pct',
    ]);
    expect(resetAll().disabled).toBe(true);
    expect((within(row('Attack efficiency')).getByRole('button', { name: 'Reset Attack efficiency to default' }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.queryByText('Custom')).toBeNull();
  });

  it.each([
    ['Attack efficiency', 'Higher is better', ['54%', '36%', '18%'], '42%', '30%'],
    ['Serve error %', 'Lower is better', ['0%', '15%', '30%'], '10%', '20%'],
    ['Sideout %', 'Higher is better', ['80%', '57.5%', '35%'], '65%', '50%'],
  ])('%s: %s, with examples %s and steppers at %s / %s', (label, direction, examples, good, fair) => {
    renderSection();
    const item = within(row(label));
    expect(item.getByText(direction)).toBeTruthy();
    const shown = row(label).querySelectorAll('.metric-threshold__example');
    expect([...shown].map((example) => [example.textContent, example.getAttribute('data-judgement')])).toEqual([
      [examples[0], 'good'],
      [examples[1], 'fair'],
      [examples[2], 'poor'],
    ]);
    expect(within(stepper(label, 'Good')).getByText(good)).toBeTruthy();
    expect(within(stepper(label, 'Fair')).getByText(fair)).toBeTruthy();
  });

  it('stores both cut-offs when one stepper moves, marks the row custom and resets it', () => {
    renderSection();
    press('Kill %', 'Good', 'Increase');
    expect(overrides()).toEqual({ 'attack.kill_pct': { good: 0.51, fair: 0.35 } });
    press('Serve error %', 'Fair', 'Decrease');
    expect(overrides()['serve.err_pct']).toEqual({ good: 0.1, fair: 0.19 });
    press('Sideout %', 'Fair', 'Increase');
    expect(overrides()['team.sideout']).toEqual({ good: 65, fair: 51 });

    const kill = within(row('Kill %'));
    expect(kill.getByText('Custom')).toBeTruthy();
    expect(kill.getByText('default 50/35%')).toBeTruthy();
    expect(within(stepper('Kill %', 'Good')).getByText('51%')).toBeTruthy();

    fireEvent.click(within(row('Kill %')).getByRole('button', { name: 'Reset Kill % to default' }));
    expect(overrides()['attack.kill_pct']).toBeUndefined();
    expect(kill.queryByText('Custom')).toBeNull();
    expect((within(row('Kill %')).getByRole('button', { name: 'Reset Kill % to default' }) as HTMLButtonElement).disabled).toBe(true);

    fireEvent.click(resetAll());
    expect(overrides()).toEqual({});
    expect(resetAll().disabled).toBe(true);
  });

  it('lets an efficiency go down to −100 and keeps good above fair', () => {
    useThresholdPrefs.setState({ overrides: { 'attack.eff': { good: -0.99, fair: -1 } } });
    renderSection();
    expect(within(stepper('Attack efficiency', 'Fair')).getByText('-100%')).toBeTruthy();
    const decrease = (cutoff: 'Good' | 'Fair') =>
      within(stepper('Attack efficiency', cutoff)).getByRole('button', { name: 'Decrease' }) as HTMLButtonElement;
    expect(decrease('Fair').disabled).toBe(true);
    expect(decrease('Good').disabled).toBe(true);
    press('Attack efficiency', 'Good', 'Increase');
    expect(overrides()['attack.eff']).toEqual({ good: -0.98, fair: -1 });
    expect(decrease('Good').disabled).toBe(false);
  });
});
