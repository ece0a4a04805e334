import { describe, expect, it } from 'vitest';
import { uploadRefusalText } from './uploadRefusal';

describe('refusing files offered to a match', () => {
  it.each([
    ['scout files', ['a.dvw', 'B.DVW'], 'Uploading scout files arrives in a later version.'],
    ['videos', ['/home/ana/match.mp4'], 'Uploading videos arrives in a later version.'],
    ['both', ['a.dvw', 'C:\\clips\\b.mov'], 'Uploading scout files and videos arrives in a later version.'],
    ['nothing', [], null],
  ])('names %s', (_case, names, text) => {
    expect(uploadRefusalText(names)).toBe(text);
  });
});
