import { describe, expect, it } from 'vitest';
import {
  clampSetting,
  moveOverlay,
  normaliseOverlayGeometry,
  resizeOverlay,
  withOverlayGeometry,
  withOverlayHeight,
  withOverlayWidth,
  type OverlayEdge,
  type OverlayGeometry,
} from './overlayGeometry';

const geometry = (x: number, y: number, width: number, height: number): OverlayGeometry => ({ x, y, width, height });

describe('setting clamp', () => {
  it.each<[unknown, number]>([
    [25, 25],
    [10, 20],
    [99, 30],
    [Number.NaN, 24],
    [Number.POSITIVE_INFINITY, 24],
    ['28', 24],
    [undefined, 24],
    [null, 24],
  ])('%s → %d', (value, expected) => {
    expect(clampSetting(value, 24, 20, 30)).toBe(expected);
  });
});

describe('overlay normalisation', () => {
  it.each<[string, OverlayGeometry, OverlayGeometry]>([
    ['inside the limits it is unchanged', geometry(70, 4, 24, 82), geometry(70, 4, 24, 82)],
    ['size clamped, then the corner kept inside', geometry(90, 50, 40, 95), geometry(70, 8, 30, 92)],
    ['too small a size grows to the minimum', geometry(0, 0, 5, 5), geometry(0, 0, 20, 24)],
    ['a negative corner moves to 0', geometry(-10, -3, 24, 82), geometry(0, 0, 24, 82)],
    ['non-finite values take the defaults', geometry(Number.NaN, Number.NaN, Number.NaN, Number.NaN), geometry(70, 4, 24, 82)],
  ])('%s', (_case, input, expected) => {
    expect(normaliseOverlayGeometry(input)).toEqual(expected);
  });
});

describe('moving the overlay by its grip', () => {
  it.each<[string, number, number, OverlayGeometry]>([
    ['by the pointer travel', -10, 5, geometry(50, 10, 24, 82)],
    ['never past the right and bottom edges', 50, 50, geometry(76, 18, 24, 82)],
    ['never past the left and top edges', -90, -90, geometry(0, 0, 24, 82)],
    ['a non-finite travel does not move it', Number.NaN, 0, geometry(60, 5, 24, 82)],
  ])('%s', (_case, dx, dy, expected) => {
    expect(moveOverlay(geometry(60, 5, 24, 82), dx, dy)).toEqual(expected);
  });
});

describe('resizing the overlay by a handle', () => {
  const start = geometry(40, 10, 24, 50);
  it.each<[OverlayEdge, number, number, OverlayGeometry]>([
    ['right', 4, 99, geometry(40, 10, 28, 50)],
    ['right', 20, 0, geometry(40, 10, 30, 50)],
    ['right', -20, 0, geometry(40, 10, 20, 50)],
    ['left', -4, 0, geometry(36, 10, 28, 50)],
    // The left edge is pushed back: the right edge stays at 64.
    ['left', -20, 0, geometry(34, 10, 30, 50)],
    ['left', 20, 0, geometry(44, 10, 20, 50)],
    ['bottom', 0, 10, geometry(40, 10, 24, 60)],
    ['bottom', 0, -40, geometry(40, 10, 24, 24)],
    // The bottom edge stops at the window's edge.
    ['bottom', 0, 60, geometry(40, 10, 24, 90)],
    ['top', 0, -5, geometry(40, 5, 24, 55)],
    // The top edge stops at the window's edge: the bottom edge stays at 60.
    ['top', 0, -30, geometry(40, 0, 24, 60)],
    ['top', 0, 40, geometry(40, 36, 24, 24)],
    ['top-left', -2, -2, geometry(38, 8, 26, 52)],
    ['top-right', 2, -2, geometry(40, 8, 26, 52)],
    ['bottom-left', -2, 2, geometry(38, 10, 26, 52)],
    ['bottom-right', 10, 100, geometry(40, 10, 30, 90)],
  ])('%s by (%d, %d)', (edge, dx, dy, expected) => {
    expect(resizeOverlay(start, edge, dx, dy)).toEqual(expected);
  });

  it('stops the right edge at the window edge', () => {
    expect(resizeOverlay(geometry(76, 0, 24, 50), 'right', 5, 0)).toEqual(geometry(76, 0, 24, 50));
  });
});

describe('overlay size from the sliders', () => {
  it.each<[string, OverlayGeometry, unknown, OverlayGeometry]>([
    ['right of the middle: the right edge stays', geometry(70, 4, 24, 82), 30, geometry(64, 4, 30, 82)],
    ['right of the middle, narrower', geometry(76, 4, 24, 82), 20, geometry(80, 4, 20, 82)],
    ['left of the middle: the left edge stays', geometry(10, 4, 24, 82), 30, geometry(10, 4, 30, 82)],
    ['centred exactly: the left edge stays', geometry(38, 4, 24, 82), 20, geometry(38, 4, 20, 82)],
    ['beyond the limits it is clamped', geometry(10, 4, 24, 82), 50, geometry(10, 4, 30, 82)],
    ['not a number: the default width', geometry(10, 4, 30, 82), Number.NaN, geometry(10, 4, 24, 82)],
  ])('width, %s', (_case, from, width, expected) => {
    expect(withOverlayWidth(from, width)).toEqual(expected);
  });

  it.each<[string, OverlayGeometry, unknown, OverlayGeometry]>([
    ['taller, the top moves up as far as needed', geometry(70, 20, 24, 60), 90, geometry(70, 10, 24, 90)],
    ['shorter, the top stays', geometry(70, 20, 24, 60), 30, geometry(70, 20, 24, 30)],
    ['not a number: the default height', geometry(70, 20, 24, 60), undefined, geometry(70, 18, 24, 82)],
  ])('height, %s', (_case, from, height, expected) => {
    expect(withOverlayHeight(from, height)).toEqual(expected);
  });

  it('keeps current values for non-finite fields of a geometry change', () => {
    expect(withOverlayGeometry(geometry(70, 4, 24, 82), { x: Number.NaN, y: 10, width: 28 })).toEqual(geometry(70, 10, 28, 82));
    expect(withOverlayGeometry(geometry(70, 4, 24, 82), { x: 95 })).toEqual(geometry(76, 4, 24, 82));
  });
});
