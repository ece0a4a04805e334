import { describe, expect, it } from 'vitest';
import { fileExtension, fileKind, splitByKind } from './fileKinds';

describe('file kinds', () => {
  it.each([
    ['final.dvw', 'scout'],
    ['FINAL.DVW', 'scout'],
    ['..dvw', 'scout'],
    ['match.mp4', 'video'],
    ['match.MOV', 'video'],
    ['clip.m4v', 'video'],
    ['clip.mkv', 'video'],
    ['clip.avi', 'video'],
    ['clip.webm', 'video'],
    ['archive.final.mp4', 'video'],
    ['notes.txt', 'unsupported'],
    ['match.mp4.part', 'unsupported'],
    ['.dvw', 'unsupported'],
    ['scout.', 'unsupported'],
    ['dvw', 'unsupported'],
    ['', 'unsupported'],
  ])('%s is %s', (name, kind) => {
    expect(fileKind(name)).toBe(kind);
  });

  it.each([
    ['a.B', 'b'],
    ['.hidden', null],
    ['name.', null],
    ['plain', null],
  ])('%s has the extension %s', (name, extension) => {
    expect(fileExtension(name)).toBe(extension);
  });

  it('split a mixed pick, keeping the order within each kind', () => {
    expect(splitByKind(['b.mp4', 'a.dvw', 'x.txt', 'c.webm', 'd.dvw'], (name) => name)).toEqual({
      scout: ['a.dvw', 'd.dvw'],
      video: ['b.mp4', 'c.webm'],
      unsupported: ['x.txt'],
    });
  });
});
