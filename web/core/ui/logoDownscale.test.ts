import { describe, expect, it, vi } from 'vitest';
import {
  downscaledSize,
  encodingFor,
  needsDownscaleCheck,
  prepareLogoFile,
  withExtension,
  type DecodedImage,
  type ImageCodec,
} from './logoDownscale';

const KB = 1024;

function fileOf(name: string, type: string, size: number): File {
  return new File([new Uint8Array(size)], name, { type });
}

function fakeCodec(image: { width: number; height: number } | Error, encodedSize = 10 * KB): ImageCodec & { encode: ReturnType<typeof vi.fn> } {
  return {
    decode: vi.fn(async () => {
      if (image instanceof Error) throw image;
      return { ...image, source: null } satisfies DecodedImage;
    }),
    encode: vi.fn(async (_image: DecodedImage, _w: number, _h: number, type: string) => new Blob([new Uint8Array(encodedSize)], { type })),
  };
}

describe('which picked files are looked at', () => {
  it.each([
    ['a small PNG', 'a.png', 'image/png', 200 * KB, false],
    ['a PNG just over the limit', 'a.png', 'image/png', 200 * KB + 1, true],
    ['a large SVG', 'a.svg', 'image/svg+xml', 5000 * KB, false],
    ['a large SVG without a media type', 'a.SVG', '', 5000 * KB, false],
    ['a large JPEG', 'a.jpg', 'image/jpeg', 900 * KB, true],
  ])('%s: %s', (_case, name, type, size, checked) => {
    expect(needsDownscaleCheck({ name, type, size })).toBe(checked);
  });
});

describe('target size', () => {
  it.each([
    [1024, 512, { width: 512, height: 256 }],
    [600, 2400, { width: 128, height: 512 }],
    [513, 513, { width: 512, height: 512 }],
    [512, 300, null],
    [100, 100, null],
  ])('%ix%i becomes %j', (width, height, size) => {
    expect(downscaledSize(width, height)).toEqual(size);
  });
});

describe('encoding', () => {
  it.each([
    ['image/png', 'image/png', '.png', undefined],
    ['image/jpeg', 'image/jpeg', '.jpg', 0.9],
    ['image/webp', 'image/jpeg', '.jpg', 0.9],
    ['image/gif', 'image/jpeg', '.jpg', 0.9],
  ])('%s is written as %s', (input, type, extension, quality) => {
    expect(encodingFor(input)).toEqual(quality === undefined ? { type, extension } : { type, extension, quality });
  });

  it.each([
    ['logo.webp', '.jpg', 'logo.jpg'],
    ['my.team.logo.PNG', '.png', 'my.team.logo.png'],
    ['noextension', '.jpg', 'noextension.jpg'],
    ['.hidden', '.png', '.hidden.png'],
  ])('%s renamed with %s is %s', (name, extension, renamed) => {
    expect(withExtension(name, extension)).toBe(renamed);
  });
});

describe('preparing a picked logo', () => {
  it('passes small files on without decoding them', async () => {
    const codec = fakeCodec({ width: 4000, height: 4000 });
    const file = fileOf('a.png', 'image/png', 100 * KB);
    expect(await prepareLogoFile(file, codec)).toBe(file);
    expect(codec.decode).not.toHaveBeenCalled();
  });

  it('shrinks a large PNG to 512 px on its longer side and keeps it a PNG', async () => {
    const codec = fakeCodec({ width: 2048, height: 1024 });
    const result = await prepareLogoFile(fileOf('crest.png', 'image/png', 900 * KB), codec);
    expect(codec.encode).toHaveBeenCalledWith(expect.anything(), 512, 256, 'image/png', undefined);
    expect(result).toMatchObject({ name: 'crest.png', type: 'image/png', size: 10 * KB });
  });

  it('turns any other large picture into a JPEG at quality 0.9', async () => {
    const codec = fakeCodec({ width: 800, height: 1600 });
    const result = await prepareLogoFile(fileOf('crest.webp', 'image/webp', 900 * KB), codec);
    expect(codec.encode).toHaveBeenCalledWith(expect.anything(), 256, 512, 'image/jpeg', 0.9);
    expect(result).toMatchObject({ name: 'crest.jpg', type: 'image/jpeg' });
  });

  it('keeps the picked file when shrinking did not make it smaller', async () => {
    const file = fileOf('crest.png', 'image/png', 300 * KB);
    expect(await prepareLogoFile(file, fakeCodec({ width: 2048, height: 2048 }, 300 * KB))).toBe(file);
  });

  it('keeps a large picture that is already small enough on screen', async () => {
    const codec = fakeCodec({ width: 500, height: 400 });
    const file = fileOf('crest.jpg', 'image/jpeg', 600 * KB);
    expect(await prepareLogoFile(file, codec)).toBe(file);
    expect(codec.encode).not.toHaveBeenCalled();
  });

  it('passes the picked file on when it cannot be decoded', async () => {
    const file = fileOf('broken.png', 'image/png', 600 * KB);
    expect(await prepareLogoFile(file, fakeCodec(new Error('not an image')))).toBe(file);
  });

  it('passes the picked file on with the page codec where there is no canvas', async () => {
    const file = fileOf('broken.png', 'image/png', 600 * KB);
    expect(await prepareLogoFile(file)).toBe(file);
  });
});
