import { resolveAssetUrl } from '../settings/settings';

/**
 * Placeholders the back end hands out instead of an empty value. Drawing one
 * would show the same grey silhouette for everybody; initials say more.
 */
export const DEFAULT_PICTURES = [
  'default_avatar.png',
  'defaults/default-male.png',
  'defaults/default-female.png',
  'defaults/default-team-logo.png',
  'defaults/default-team.png',
  'defaults/default-league-logo.png',
  'defaults/default-edition-logo.png',
  'defaults/default-match-logo.png',
] as const;

export function isDefaultPicture(path: string): boolean {
  return DEFAULT_PICTURES.some((picture) => path.includes(picture));
}

// Object URLs of a freshly picked file and inline images are already loadable.
const LOADABLE_AS_IS = /^(blob:|data:)/;

/** The address to load for a stored image path, or null when there is nothing worth drawing. */
export function imageUrl(path: string | null | undefined, assetsUrl?: string): string | null {
  const value = path?.trim();
  if (!value || isDefaultPicture(value)) return null;
  if (LOADABLE_AS_IS.test(value)) return value;
  return resolveAssetUrl(value, assetsUrl);
}
