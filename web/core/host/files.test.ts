import { describe, expect, it } from 'vitest';
import { installFakeHost } from '../../test/fakeHost';
import { fileNameFromPath, fileSize, pickScoutFile, readChunk, readWholeFile } from './files';

const throwing = (reason: string) => () => {
  throw reason;
};

describe('file size', () => {
  it.each([
    ['a size', () => 5_242_880, 5_242_880],
    ['an empty file', () => 0, 0],
    ['a negative number', () => -1, undefined],
    ['a number as text', () => '12', undefined],
    ['a refusal', throwing("Failed to stat '/x': No such file or directory"), undefined],
  ])('is read from %s', async (_case, answer, expected) => {
    const host = installFakeHost('windows');
    host.answer('file_size', answer);
    await expect(fileSize('/x')).resolves.toBe(expected);
    expect(host.calls[0]).toEqual({ command: 'file_size', args: { path: '/x' } });
  });

  it('yields nothing without a host', async () => {
    await expect(fileSize('/x')).resolves.toBeUndefined();
  });
});

describe('chunks', () => {
  it('come back as bytes', async () => {
    const host = installFakeHost('windows');
    host.answer('read_file_chunk', (args) => {
      const length = args?.length as number;
      return Uint8Array.from({ length }, (_, i) => (args?.offset as number) + i).buffer;
    });
    const chunk = await readChunk('C:\\videos\\match.mp4', 10, 4);
    expect(chunk).toBeInstanceOf(Uint8Array);
    expect([...chunk!]).toEqual([10, 11, 12, 13]);
    expect(host.calls[0]!.args).toEqual({ path: 'C:\\videos\\match.mp4', offset: 10, length: 4 });
  });

  it.each([
    ['a refusal', throwing('chunk length 0 out of range')],
    ['an answer that is not bytes', () => ({ bytes: 'AAAA' })],
  ])('are missing after %s', async (_case, answer) => {
    installFakeHost('windows').answer('read_file_chunk', answer);
    await expect(readChunk('/x', 0, 0)).resolves.toBeUndefined();
  });

  it('are missing without a host', async () => {
    await expect(readChunk('/x', 0, 16)).resolves.toBeUndefined();
  });
});

function readBytes(blob: Blob): Promise<Uint8Array> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(new Uint8Array(reader.result as ArrayBuffer));
    reader.onerror = () => reject(reader.error);
    reader.readAsArrayBuffer(blob);
  });
}

describe('whole files', () => {
  it.each([
    ['C:\\Users\\ana\\Scouts\\&1 A vs B.dvw', '&1 A vs B.dvw'],
    ['/home/ana/scouts/final.dvw', 'final.dvw'],
    ['D:\\mixed/style\\semi.dvw', 'semi.dvw'],
    ['final.dvw', 'final.dvw'],
    ['/home/ana/scouts/', 'scout.dvw'],
    ['', 'scout.dvw'],
  ])('%s is named %s', (path, name) => {
    expect(fileNameFromPath(path)).toBe(name);
  });

  it('decode into a file named after the path', async () => {
    const host = installFakeHost('windows');
    const content = '3DATAVOLLEYSCOUT\r\n[3MATCH]\r\nÿ';
    const base64 = Buffer.from(content, 'latin1').toString('base64');
    host.answer('read_file_as_base64', () => base64);
    const file = await readWholeFile('C:\\scouts\\final.dvw');
    expect(file.name).toBe('final.dvw');
    expect(file.type).toBe('application/octet-stream');
    const bytes = await readBytes(file);
    expect(Buffer.from(bytes).toString('latin1')).toBe(content);
  });

  it("pass the host's failure to the caller", async () => {
    installFakeHost('windows').answer('read_file_as_base64', throwing("Failed to read 'x': denied"));
    await expect(readWholeFile('x')).rejects.toBe("Failed to read 'x': denied");
  });
});

describe('scout file picker', () => {
  it('asks the native dialog for one .dvw file', async () => {
    const host = installFakeHost('windows');
    host.answer('plugin:dialog|open', () => 'C:\\scouts\\final.dvw');
    await expect(pickScoutFile()).resolves.toBe('C:\\scouts\\final.dvw');
    expect(host.calls[0]).toEqual({
      command: 'plugin:dialog|open',
      args: { filters: [{ name: 'Scout file', extensions: ['dvw'] }] },
    });
  });

  it.each([
    ['cancelled', () => null],
    ['refused', throwing('dialogs are not available')],
  ])('yields nothing when %s', async (_case, answer) => {
    installFakeHost('windows').answer('plugin:dialog|open', answer);
    await expect(pickScoutFile()).resolves.toBeUndefined();
  });
});
