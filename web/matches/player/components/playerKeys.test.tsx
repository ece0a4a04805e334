import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { playerKeyAction } from './playerKeys';

function Targets() {
  return (
    <div>
      <input aria-label="text" type="text" />
      <input aria-label="search" type="search" />
      <textarea aria-label="notes" />
      <select aria-label="choice">
        <option>a</option>
      </select>
      <div aria-label="editor" contentEditable suppressContentEditableWarning>
        <span>typed</span>
      </div>
      <input aria-label="Video progress" type="range" data-player-scrubber="" />
      <input aria-label="Width" type="range" />
      <button type="button">Play</button>
      <div aria-label="plain" tabIndex={0} />
    </div>
  );
}

const press = (key: string, target: EventTarget | null) =>
  playerKeyAction({ key, target, ctrlKey: false, metaKey: false, altKey: false });

describe('player keys', () => {
  it.each([
    [' ', { kind: 'toggle' }],
    ['ArrowLeft', { kind: 'seekBy', seconds: -5 }],
    ['j', { kind: 'seekBy', seconds: -5 }],
    ['J', { kind: 'seekBy', seconds: -5 }],
    ['ArrowRight', { kind: 'seekBy', seconds: 5 }],
    ['l', { kind: 'seekBy', seconds: 5 }],
    ['L', { kind: 'seekBy', seconds: 5 }],
    ['Escape', { kind: 'exitFullscreen' }],
    ['k', null],
  ])('maps %j on the page to its action', (key, expected) => {
    render(<Targets />);
    expect(press(key, screen.getByLabelText('plain'))).toEqual(expected);
    expect(press(key, document.body)).toEqual(expected);
  });

  it.each(['text', 'search', 'notes', 'choice', 'editor'])('leaves every key to the %s field', (label) => {
    render(<Targets />);
    const field = label === 'editor' ? screen.getByText('typed') : screen.getByLabelText(label);
    for (const key of [' ', 'ArrowLeft', 'j', 'ArrowRight', 'l', 'Escape']) expect(press(key, field)).toBeNull();
  });

  it('seeks from the scrubber, but leaves the arrows to another slider', () => {
    render(<Targets />);
    expect(press('ArrowRight', screen.getByLabelText('Video progress'))).toEqual({ kind: 'seekBy', seconds: 5 });
    expect(press('ArrowRight', screen.getByLabelText('Width'))).toBeNull();
  });

  it('leaves Space to a focused button, which presses itself', () => {
    render(<Targets />);
    expect(press(' ', screen.getByRole('button', { name: 'Play' }))).toBeNull();
    expect(press('ArrowLeft', screen.getByRole('button', { name: 'Play' }))).toEqual({ kind: 'seekBy', seconds: -5 });
  });

  it('ignores keys held with a modifier', () => {
    expect(playerKeyAction({ key: 'l', target: document.body, ctrlKey: true, metaKey: false, altKey: false })).toBeNull();
  });
});
