const UNITS = ['Bytes', 'KB', 'MB', 'GB'] as const;

/**
 * A file's size for people: scaled by 1024 up to gigabytes, at most two
 * decimals, without trailing zeros ("1.5 MB", "0 Bytes").
 */
export function formatFileSize(bytes: number): string {
  if (!Number.isFinite(bytes) || bytes <= 0) return '0 Bytes';
  const exponent = Math.min(UNITS.length - 1, Math.max(0, Math.floor(Math.log(bytes) / Math.log(1024))));
  const value = Number.parseFloat((bytes / 1024 ** exponent).toFixed(2));
  return `${value} ${UNITS[exponent]}`;
}
