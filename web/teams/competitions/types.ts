/** Competition records as the back end sends them (wire keys, snake case). */

export type Gender = 'male' | 'female';

export type LeagueType = 'league' | 'cup' | 'championship';

/** `national` marks a competition between national teams; anything else is a club competition. */
export const NATIONAL_LEVEL = 'national';
export const CLUB_LEVEL = 'club';

/** One season of a league. */
export interface Edition {
  id: string;
  /** None for a standalone edition. */
  league_id?: string | null;
  league_name?: string | null;
  /** A season label such as "2025-2026"; free text. */
  edition_year: string;
  start_date?: string | null;
  end_date?: string | null;
  logo_url?: string | null;
  /** False when the signed-in user may not see the edition's matches. */
  accessible?: boolean;
  is_public?: boolean;
  team_count?: number;
  created_at?: string | null;
}

export interface League {
  id: string;
  name: string;
  logo_url?: string | null;
  /** "GLOBAL" for international competitions. */
  country: string;
  country_code?: string | null;
  gender: Gender;
  league_type: LeagueType;
  level: string;
  editions?: Edition[];
}

/** An edition carrying its league's data, for lists that show editions of every league. */
export interface EditionCatalogueEntry extends Edition {
  league_logo_url: string;
  country: string;
  country_code: string | null;
  gender: Gender | '';
  edition_type: LeagueType | '';
  level: string;
  league_name: string;
}

export const GENDER_LABELS: Readonly<Record<Gender, string>> = {
  male: 'Men',
  female: 'Women',
};

/** "Men", "Women", or nothing for a value this UI does not know. */
export function genderLabel(gender: string | null | undefined): string | undefined {
  return gender === 'male' || gender === 'female' ? GENDER_LABELS[gender] : undefined;
}
