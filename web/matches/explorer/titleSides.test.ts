import { describe, expect, it } from 'vitest';
import { titleSides } from './titleSides';

describe('titleSides', () => {
  it.each([
    { title: 'Conegliano vs Scandicci', expected: { home: 'Conegliano', joiner: ' vs ', away: 'Scandicci' } },
    { title: 'Private Match vs Friends', expected: { home: 'Private Match', joiner: ' vs ', away: 'Friends' } },
    // Split at the first joiner; the parts still join back into the whole title.
    { title: 'A vs B vs C', expected: { home: 'A', joiner: ' vs ', away: 'B vs C' } },
    { title: 'Private Match', expected: null },
    { title: ' vs Scandicci', expected: null },
    { title: 'Conegliano vs ', expected: null },
  ])('$title', ({ title, expected }) => {
    const sides = titleSides(title);
    expect(sides).toEqual(expected);
    if (sides) expect(sides.home + sides.joiner + sides.away).toBe(title);
  });
});
