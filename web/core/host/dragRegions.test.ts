import { afterEach, describe, expect, it } from 'vitest';
import { installFakeHost } from '../../test/fakeHost';
import { dragActionFor, installWindowDragging } from './dragRegions';

// A title bar like the shell's: a drag region holding a title, controls and a
// search field that opts out.
function titleBar(): HTMLElement {
  const bar = document.createElement('header');
  bar.setAttribute('data-rs-drag-region', '');
  bar.innerHTML = `
    <span id="title">Match 12 <b id="bold">A vs B</b></span>
    <button id="button"><svg id="icon"></svg></button>
    <a id="link" href="/app/home">Home</a>
    <input id="input" />
    <textarea id="textarea"></textarea>
    <select id="select"></select>
    <label id="label">Filter</label>
    <div id="role-button" role="button">Go</div>
    <div id="role-menuitem" role="menuitem">Item</div>
    <div id="role-combobox" role="combobox">Pick</div>
    <div id="role-tab" role="tab">Tab</div>
    <div id="editable" contenteditable="true">Notes</div>
    <div id="not-editable" contenteditable="false">Fixed</div>
    <div id="search" data-rs-no-drag><span id="search-inner">Search</span></div>
  `;
  return bar;
}

function press(target: Element, init: MouseEventInit = {}): MouseEvent {
  const event = new MouseEvent('mousedown', { bubbles: true, button: 0, detail: 1, ...init });
  Object.defineProperty(event, 'target', { value: target });
  return event;
}

afterEach(() => {
  document.body.innerHTML = '';
  window.getSelection()?.removeAllRanges();
});

describe('presses in a drag region', () => {
  it.each([
    ['the bar itself', null, 'drag'],
    ['the title', '#title', 'drag'],
    ['text nested in the title', '#bold', 'drag'],
    ['an element marked not editable', '#not-editable', 'drag'],
    ['a button', '#button', undefined],
    ['an icon inside a button', '#icon', undefined],
    ['a link', '#link', undefined],
    ['an input', '#input', undefined],
    ['a text area', '#textarea', undefined],
    ['a select', '#select', undefined],
    ['a label', '#label', undefined],
    ['a role=button element', '#role-button', undefined],
    ['a menu item', '#role-menuitem', undefined],
    ['a combo box', '#role-combobox', undefined],
    ['a tab', '#role-tab', undefined],
    ['editable content', '#editable', undefined],
    ['a no-drag area', '#search-inner', undefined],
  ])('on %s: %s', (_case, selector, expected) => {
    const bar = titleBar();
    document.body.append(bar);
    const target = selector ? bar.querySelector(selector)! : bar;
    expect(dragActionFor(press(target))).toBe(expected);
  });

  it('toggles maximised on a double click', () => {
    const bar = titleBar();
    document.body.append(bar);
    expect(dragActionFor(press(bar, { detail: 2 }))).toBe('toggle-maximize');
  });

  it.each([
    ['the middle button', 1],
    ['the secondary button', 2],
  ])('ignores %s', (_case, button) => {
    const bar = titleBar();
    document.body.append(bar);
    expect(dragActionFor(press(bar, { button }))).toBeUndefined();
  });

  it('ignores presses outside any drag region', () => {
    const outside = document.createElement('div');
    document.body.append(outside);
    expect(dragActionFor(press(outside))).toBeUndefined();
  });

  it('leaves a text selection alone', () => {
    const bar = titleBar();
    document.body.append(bar);
    const range = document.createRange();
    range.selectNodeContents(bar.querySelector('#title')!);
    window.getSelection()!.addRange(range);
    expect(dragActionFor(press(bar))).toBeUndefined();
  });
});

describe('window dragging', () => {
  it('moves and maximises the window through the host', () => {
    const host = installFakeHost('linux');
    host.answer('plugin:window|start_dragging', () => null);
    host.answer('plugin:window|toggle_maximize', () => null);
    const bar = titleBar();
    document.body.append(bar);
    const uninstall = installWindowDragging();

    bar.querySelector('#title')!.dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0, detail: 1 }));
    bar.querySelector('#button')!.dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0, detail: 1 }));
    bar.dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0, detail: 2 }));
    uninstall();
    bar.dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0, detail: 1 }));

    expect(host.calls.map((c) => c.command)).toEqual(['plugin:window|start_dragging', 'plugin:window|toggle_maximize']);
  });

  it('does nothing in a browser', () => {
    const bar = titleBar();
    document.body.append(bar);
    const uninstall = installWindowDragging();
    expect(() => bar.dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0 }))).not.toThrow();
    uninstall();
  });
});
