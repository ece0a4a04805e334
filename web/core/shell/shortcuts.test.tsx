import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeHost } from '../../test/fakeHost';
import { useSearchPalette } from './searchPaletteStore';
import { useSettingsDialog } from './settingsDialogStore';
import { isTextEntry, shortcutFor } from './shortcuts';
import { resetShellStores } from '../../test/appHarness';
import { useGlobalShortcuts } from './useGlobalShortcuts';
import { useUiScale } from './uiScaleStore';

beforeEach(() => resetShellStores());

const appended: HTMLElement[] = [];
afterEach(() => appended.splice(0).forEach((host) => host.remove()));

const press = (key: string, modifiers: { ctrlKey?: boolean; metaKey?: boolean; altKey?: boolean } = {}, target: EventTarget | null = document.body) => ({
  key,
  ctrlKey: modifiers.ctrlKey ?? false,
  metaKey: modifiers.metaKey ?? false,
  altKey: modifiers.altKey ?? false,
  target,
});

function element(html: string): HTMLElement {
  const host = document.createElement('div');
  host.innerHTML = html;
  document.body.append(host);
  appended.push(host);
  return host.firstElementChild as HTMLElement;
}

describe('shortcut decisions (Control key systems)', () => {
  it.each([
    ['Ctrl+K', press('k', { ctrlKey: true }), 'toggle-search'],
    ['Ctrl+Shift+K', press('K', { ctrlKey: true }), 'toggle-search'],
    ['Ctrl+=', press('=', { ctrlKey: true }), 'scale-up'],
    ['Ctrl++', press('+', { ctrlKey: true }), 'scale-up'],
    ['Ctrl+-', press('-', { ctrlKey: true }), 'scale-down'],
    ['Ctrl+0', press('0', { ctrlKey: true }), 'scale-reset'],
    ['Ctrl+,', press(',', { ctrlKey: true }), 'open-settings'],
    ['K alone', press('k'), null],
    ['Cmd+K on a Control key system', press('k', { metaKey: true }), null],
    ['Ctrl+Alt+K', press('k', { ctrlKey: true, altKey: true }), null],
    ['Ctrl+J', press('j', { ctrlKey: true }), null],
  ])('%s → %s', (_case, event, action) => {
    expect(shortcutFor(event, false)).toBe(action);
  });

  it.each([
    ['a text input', '<input type="text" />', null],
    ['an input without a type', '<input />', null],
    ['a search input', '<input type="search" />', null],
    ['a text area', '<textarea></textarea>', null],
    ['editable content', '<div contenteditable="true"><b>x</b></div>', null],
    ['a checkbox', '<input type="checkbox" />', 'scale-up'],
    ['a button', '<button>b</button>', 'scale-up'],
  ])('Ctrl++ in %s → %s', (_case, html, action) => {
    expect(shortcutFor(press('+', { ctrlKey: true }, element(html)), false)).toBe(action);
  });

  it('Ctrl+K works while typing', () => {
    expect(shortcutFor(press('k', { ctrlKey: true }, element('<input />')), false)).toBe('toggle-search');
  });

  it('uses Command instead of Control on Apple systems', () => {
    expect(shortcutFor(press('k', { metaKey: true }), true)).toBe('toggle-search');
    expect(shortcutFor(press('k', { ctrlKey: true }), true)).toBeNull();
  });

  it('reads editable content through its nearest marked ancestor', () => {
    expect(isTextEntry(element('<div contenteditable="true"><span>x</span></div>').firstElementChild)).toBe(true);
    expect(isTextEntry(element('<div contenteditable="false"><span>x</span></div>').firstElementChild)).toBe(false);
  });
});

function Shortcuts() {
  useGlobalShortcuts();
  return <input aria-label="Typing here" />;
}

describe('global shortcuts', () => {
  it('change the UI scale, but not while typing in a text field', () => {
    render(<Shortcuts />);
    fireEvent.keyDown(screen.getByRole('textbox', { name: 'Typing here' }), { key: '+', ctrlKey: true });
    expect(useUiScale.getState().uiScale).toBe(100);
    fireEvent.keyDown(document.body, { key: '+', ctrlKey: true });
    fireEvent.keyDown(document.body, { key: '=', ctrlKey: true });
    expect(useUiScale.getState().uiScale).toBe(120);
    fireEvent.keyDown(document.body, { key: '-', ctrlKey: true });
    expect(useUiScale.getState().uiScale).toBe(110);
    fireEvent.keyDown(document.body, { key: '0', ctrlKey: true });
    expect(useUiScale.getState().uiScale).toBe(100);
  });

  it('stop at the ends of the scale', () => {
    render(<Shortcuts />);
    for (let index = 0; index < 8; index += 1) fireEvent.keyDown(document.body, { key: '+', ctrlKey: true });
    expect(useUiScale.getState().uiScale).toBe(130);
    for (let index = 0; index < 8; index += 1) fireEvent.keyDown(document.body, { key: '-', ctrlKey: true });
    expect(useUiScale.getState().uiScale).toBe(80);
  });

  it('Ctrl+K toggles the search palette from anywhere, even a text field', () => {
    render(<Shortcuts />);
    act(() => useSearchPalette.getState().setQuery('ros'));
    fireEvent.keyDown(screen.getByRole('textbox', { name: 'Typing here' }), { key: 'k', ctrlKey: true });
    expect(useSearchPalette.getState()).toMatchObject({ open: true, query: 'ros' });
    fireEvent.keyDown(document.body, { key: 'k', ctrlKey: true });
    expect(useSearchPalette.getState()).toMatchObject({ open: false, query: '' });
  });

  it('Cmd+K on macOS, and the browser default is prevented', () => {
    installFakeHost('macos');
    render(<Shortcuts />);
    const event = new KeyboardEvent('keydown', { key: 'k', metaKey: true, bubbles: true, cancelable: true });
    document.body.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(true);
    expect(useSearchPalette.getState().open).toBe(true);
  });

  it('Ctrl+, opens the settings at the appearance section', () => {
    render(<Shortcuts />);
    fireEvent.keyDown(document.body, { key: ',', ctrlKey: true });
    expect(useSettingsDialog.getState().section).toBe('appearance');
  });
});
