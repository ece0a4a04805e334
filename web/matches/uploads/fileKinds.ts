/** What a picked or dropped file can become: a DataVolley scout file, a match video, or nothing. */
export type FileKind = 'scout' | 'video' | 'unsupported';

const VIDEO_EXTENSIONS = new Set(['mp4', 'mov', 'm4v', 'mkv', 'avi', 'webm']);

/**
 * The text after the last dot, lower-cased; none for a name that ends with a
 * dot or whose only dot is its first character (".dvw" is a hidden file
 * called "dvw", not a scout file without a name).
 */
export function fileExtension(name: string): string | null {
  const dot = name.lastIndexOf('.');
  if (dot <= 0 || dot === name.length - 1) return null;
  return name.slice(dot + 1).toLowerCase();
}

export function fileKind(name: string): FileKind {
  const extension = fileExtension(name);
  if (extension === 'dvw') return 'scout';
  if (extension !== null && VIDEO_EXTENSIONS.has(extension)) return 'video';
  return 'unsupported';
}

/** Items split by the kind of their name, keeping their order within each kind. */
export function splitByKind<T>(items: readonly T[], nameOf: (item: T) => string): Record<FileKind, T[]> {
  const split: Record<FileKind, T[]> = { scout: [], video: [], unsupported: [] };
  for (const item of items) split[fileKind(nameOf(item))].push(item);
  return split;
}
