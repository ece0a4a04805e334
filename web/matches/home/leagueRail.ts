import { imageUrl } from '../../core/ui/imageSource';
import { seededHue } from '../../core/ui/initials';
import { genderLabel, type League } from '../../teams/competitions/types';
import type { UploadInProgress } from '../catalogue/types';
import { isAccessible } from './editionOrder';
import { editionHomePath, HOME_PATH } from '../../core/routing/paths';

export type RailGroup = 'public' | 'member' | 'locked';

export const RAIL_GROUPS: readonly RailGroup[] = ['public', 'member', 'locked'];

/** Public when any edition is public, member when the user may see any, else locked. */
export function railGroupOf(league: Pick<League, 'editions'>): RailGroup {
  const editions = league.editions ?? [];
  if (editions.some((edition) => edition.is_public)) return 'public';
  if (editions.some(isAccessible)) return 'member';
  return 'locked';
}

/** The rail's groups in their order, each with its visible leagues in list order. */
export function railGroups<T extends League>(leagues: readonly T[], isVisible: (league: T) => boolean): Record<RailGroup, T[]> {
  const groups: Record<RailGroup, T[]> = { public: [], member: [], locked: [] };
  for (const league of leagues) {
    if (isVisible(league)) groups[railGroupOf(league)].push(league);
  }
  return groups;
}

/** The first letters of the name's first two words, upper case. */
export function nameInitials(name: string): string {
  return name
    .trim()
    .split(/\s+/)
    .filter(Boolean)
    .slice(0, 2)
    .map((word) => word.charAt(0).toUpperCase())
    .join('');
}

/** Initials per league id; leagues that would look alike are numbered 1, 2, … in list order. */
export function railInitials(leagues: readonly Pick<League, 'id' | 'name'>[]): Map<string, string> {
  const plain = leagues.map((league) => nameInitials(league.name));
  const totals = new Map<string, number>();
  for (const initials of plain) totals.set(initials, (totals.get(initials) ?? 0) + 1);
  const seen = new Map<string, number>();
  const result = new Map<string, string>();
  leagues.forEach((league, index) => {
    const initials = plain[index] ?? '';
    if ((totals.get(initials) ?? 0) < 2) {
      result.set(league.id, initials);
      return;
    }
    const position = (seen.get(initials) ?? 0) + 1;
    seen.set(initials, position);
    result.set(league.id, `${initials}${position}`);
  });
  return result;
}

/** A stable tint for a league's initials. */
export function leagueHue(leagueId: string): number {
  return seededHue(leagueId);
}

const SHORTEST_REAL_LOGO_URL = 61;
// A bare site address is what a half-filled form leaves behind, not a picture.
const BARE_SITE = /\.com\/?$/i;

/** The logo's address when it points at a real picture, else null (initials are shown instead). */
export function railLogoUrl(logo: string | null | undefined): string | null {
  const url = imageUrl(logo);
  if (url === null || url.length < SHORTEST_REAL_LOGO_URL) return null;
  const beforeQuery = url.split('?')[0] ?? '';
  return BARE_SITE.test(beforeQuery) ? null : url;
}

export function railItemTitle(league: Pick<League, 'name' | 'gender'>, locked: boolean): string {
  if (locked) return `${league.name} — no access (you have no team in this edition)`;
  const gender = genderLabel(league.gender);
  return gender ? `${league.name} (${gender})` : league.name;
}

/** Leagues and editions where somebody's video upload is running. */
export function uploadingPlaces(uploads: readonly UploadInProgress[] | undefined): { leagues: Set<string>; editions: Set<string> } {
  const leagues = new Set<string>();
  const editions = new Set<string>();
  for (const upload of uploads ?? []) {
    if (upload.league_id) leagues.add(upload.league_id);
    if (upload.league_edition_id) editions.add(upload.league_edition_id);
  }
  return { leagues, editions };
}

/** Where choosing an edition leads; without one, the bare home route. */
export function homePath(editionId: string | null | undefined): string {
  return editionId ? editionHomePath(editionId) : HOME_PATH;
}
