import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { FilePicker } from './FilePicker';
import { formatFileSize } from './fileSize';

describe('file sizes', () => {
  it.each([
    [0, '0 Bytes'],
    [1, '1 Bytes'],
    [1023, '1023 Bytes'],
    [1024, '1 KB'],
    [1536, '1.5 KB'],
    [1234567, '1.18 MB'],
    [5 * 1024 * 1024, '5 MB'],
    [1024 ** 3 * 2.25, '2.25 GB'],
    [1024 ** 3 * 1.999, '2 GB'],
    [1024 ** 4 * 3, '3072 GB'],
    [Number.NaN, '0 Bytes'],
  ])('%s bytes read "%s"', (bytes, text) => {
    expect(formatFileSize(bytes)).toBe(text);
  });
});

function Picker({ accept = ['.dvw'] }: { accept?: string[] }) {
  const [file, setFile] = useState<File | null>(null);
  return <FilePicker accept={accept} file={file} onFileChange={setFile} />;
}

const fileInput = () => document.querySelector('input[type="file"]') as HTMLInputElement;

describe('the file picker', () => {
  it('offers its extensions, shows the picked file with its size, and forgets it on removal', () => {
    render(<Picker />);
    expect(screen.getByRole('button', { name: 'Upload file' })).toBeTruthy();
    expect(fileInput().accept).toBe('.dvw');

    fireEvent.change(fileInput(), { target: { files: [new File(['x'.repeat(2048)], 'final.DVW')] } });
    expect(screen.getByText('final.DVW')).toBeTruthy();
    expect(screen.getByText('2 KB • 100% loaded')).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: 'Remove file' }));
    expect(screen.queryByText('final.DVW')).toBeNull();
    expect(screen.getByRole('button', { name: 'Upload file' })).toBeTruthy();
  });

  it('takes a dropped file of its kind and ignores one of another kind', () => {
    render(<Picker accept={['.mp4']} />);
    const zone = screen.getByRole('button', { name: 'Upload file' }).parentElement!;
    const drop = (file: File) => fireEvent.drop(zone, { dataTransfer: { types: ['Files'], files: [file] } });

    drop(new File(['x'], 'notes.txt'));
    expect(screen.queryByText('notes.txt')).toBeNull();
    drop(new File(['x'], 'match.mp4'));
    expect(screen.getByText('match.mp4')).toBeTruthy();
    expect(screen.getByText('1 Bytes • 100% loaded')).toBeTruthy();
  });
});
