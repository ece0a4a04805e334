/** What a dropped or picked file would become once uploaded: a DataVolley scout file or a match video. */
export type UploadKind = 'scout' | 'video';

export function uploadKindOf(name: string): UploadKind {
  return /\.dvw$/i.test(name.trim()) ? 'scout' : 'video';
}

/**
 * The explorer cannot upload yet; the user is told so, naming what they
 * tried to add, instead of the files vanishing without a word.
 */
export function uploadRefusalText(names: readonly string[]): string | null {
  if (names.length === 0) return null;
  const kinds = new Set(names.map(uploadKindOf));
  const what =
    kinds.size === 2 ? 'scout files and videos' : kinds.has('scout') ? 'scout files' : 'videos';
  return `Uploading ${what} arrives in a later version.`;
}
