import { act, fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { useSettingsDialog, type SettingsSection } from '../../core/shell/settingsDialogStore';
import { TooltipProvider } from '../../core/ui/Tooltip';
import { resetShellStores } from '../../test/appHarness';
import { SettingsDialog } from './SettingsDialog';

beforeEach(() => resetShellStores());

function openAt(section: SettingsSection) {
  render(
    <TooltipProvider>
      <SettingsDialog />
    </TooltipProvider>,
  );
  act(() => useSettingsDialog.getState().openSettings(section));
}

const sectionTitle = () => screen.getByRole('tabpanel').querySelector('h2')?.textContent;

describe('settings dialog', () => {
  it.each([
    ['appearance', 'Appearance'],
    ['stat-colours', 'Stat Colours'],
    ['account', 'Appearance'],
  ] as const)('opened at %s shows %s', (section, title) => {
    openAt(section);
    expect(screen.getByRole('dialog', { name: 'Settings' })).toBeTruthy();
    expect(screen.getAllByRole('tab').map((tab) => [tab.textContent, tab.getAttribute('aria-selected')])).toEqual([
      ['Appearance', String(title === 'Appearance')],
      ['Stat Colours', String(title === 'Stat Colours')],
    ]);
    expect(sectionTitle()).toBe(title);
  });

  it('moves between sections from the list and forgets the section when closed', () => {
    openAt('appearance');
    expect(screen.getByRole('group', { name: 'Zoom' })).toBeTruthy();
    fireEvent.click(screen.getByRole('tab', { name: 'Stat Colours' }));
    expect(sectionTitle()).toBe('Stat Colours');
    expect(screen.getByText('Reset all', { selector: 'button' })).toBeTruthy();
    expect(screen.queryByRole('group', { name: 'Zoom' })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    expect(useSettingsDialog.getState().section).toBeNull();
  });
});
