import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { DEFAULT_SAVED_ANALYSIS_STATE, INITIAL_SESSION_ANALYSIS_STATE, useAnalysisStore } from '../player/analysisStore';
import { PlaybackSettingsButton } from './PlaybackSettingsButton';

beforeEach(() => {
  useAnalysisStore.setState({ ...DEFAULT_SAVED_ANALYSIS_STATE, ...INITIAL_SESSION_ANALYSIS_STATE });
});

async function openSettings() {
  render(<PlaybackSettingsButton />);
  const trigger = screen.getByRole('button', { name: 'Playback & Export Settings' });
  expect(trigger.title).toBe('Playback & Export Settings');
  fireEvent.click(trigger);
  return screen.findByRole('dialog', { name: 'Playback Settings' });
}

const stepper = (panel: HTMLElement, label: string) => within(panel).getByRole('group', { name: label });

describe('the playback settings button', () => {
  it('shows both paddings in seconds and moves them in half seconds', async () => {
    const panel = await openSettings();
    expect(within(panel).getByText('Adjust padding bounds around action timestamps.')).toBeTruthy();
    const before = stepper(panel, 'Seconds Before');
    const after = stepper(panel, 'Seconds After');
    expect([before.textContent, after.textContent]).toEqual(['0s', '3s']);

    fireEvent.click(within(before).getByRole('button', { name: 'Increase' }));
    fireEvent.click(within(after).getByRole('button', { name: 'Decrease' }));
    expect([before.textContent, after.textContent]).toEqual(['0.5s', '2.5s']);
    expect([useAnalysisStore.getState().playbackPaddingBefore, useAnalysisStore.getState().playbackPaddingAfter]).toEqual([0.5, 2.5]);
  });

  it('stops at 0 and 20 seconds', async () => {
    const panel = await openSettings();
    expect(within(stepper(panel, 'Seconds Before')).getByRole('button', { name: 'Decrease' })).toHaveProperty('disabled', true);
    act(() => useAnalysisStore.getState().setPlaybackPaddingAfter(20));
    const after = stepper(panel, 'Seconds After');
    expect(after.textContent).toBe('20s');
    expect(within(after).getByRole('button', { name: 'Increase' })).toHaveProperty('disabled', true);
  });
});
