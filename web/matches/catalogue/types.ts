/** Records of the match catalogue as the back end sends them (wire keys, snake case). */

// A match record carries its scout status and summary; those records belong to the scout data.
import type { JsonStatus, ScoutSummary } from '../scout/types';

export type TeamMatchStatus = 'ok' | 'swapped' | 'partial' | 'mismatch' | 'unknown';

export interface ScoutFile {
  id: string;
  /** Only the primary file feeds edition analytics; making one primary clears the others. */
  is_primary: boolean;
  team_match_status?: TeamMatchStatus | null;
  scout_home_name?: string | null;
  scout_away_name?: string | null;
  team_name?: string | null;
  scouted_by?: string | null;
  parsed_at?: string | null;
  created_at?: string | null;
  uploaded_by_team_id?: string | null;
  uploaded_by_user_id?: string | null;
  home_team_abbr?: string | null;
  away_team_abbr?: string | null;
  agrees_with_primary?: boolean;
  disagreement_note?: string | null;
}

export interface MatchVideo {
  id: string;
  label?: string | null;
  video_url: string;
  uploaded_by_user_id?: string | null;
}

export interface Match {
  id: string;
  /** Empty for private matches. */
  edition_id?: string | null;
  home_team_id: string;
  away_team_id: string;
  home_team_name: string;
  away_team_name: string;
  home_team_logo?: string | null;
  away_team_logo?: string | null;
  home_team_country_code?: string | null;
  away_team_country_code?: string | null;
  round?: string | null;
  location?: string | null;
  /** Midnight UTC means no start time was set. */
  date?: string | null;
  created_at: string;
  edition_year?: string | null;
  /** The legacy single video; its presence means the match has a video. */
  video_url?: string | null;
  json_status: JsonStatus;
  /** False when a scout file is attached but was never aggregated into edition analytics. */
  aggregated?: boolean;
  scout_count?: number;
  video_count?: number;
  scouts_needing_attention?: number;
  scouts?: ScoutFile[];
  /** The first element is the default video. */
  videos?: MatchVideo[];
  scout_summary?: ScoutSummary | null;
  is_private: boolean;
  opponent_name?: string | null;
  owner_user_id?: string | null;
}

/** A match as the UI holds it: every list or detail fetch adds the two abbreviations. */
export interface DecoratedMatch extends Match {
  _home_team_name_abbr: string;
  _away_team_name_abbr: string;
}

export interface UploadInProgress {
  match_id: string;
  league_id?: string | null;
  league_edition_id?: string | null;
  percentage: number;
}

export interface PagedMatches {
  items: DecoratedMatch[];
  total: number;
  page: number;
  limit: number;
}

/** What the private match dialog collects; blank fields stay out of the request. */
export interface PrivateMatchInput {
  opponent_name?: string | null;
  location?: string | null;
  /** The picked day ("YYYY-MM-DD"); a full date-time counts by its day. */
  date?: string | null;
}

/** Body of a private match creation; each key only when filled. */
export interface PrivateMatchBody {
  opponent_name?: string;
  location?: string;
  /** The picked day followed by "T00:00:00Z". */
  date?: string;
}

/** Body of a private match edit: as for creation, with null for a field the user emptied. */
export type PrivateMatchEditBody = { [Field in keyof PrivateMatchBody]?: PrivateMatchBody[Field] | null };

/** Query of the paged match list; filters such as `edition_id` ride along. */
export interface MatchPageParams {
  page?: number;
  limit?: number;
  [filter: string]: string | number | boolean | null | undefined;
}

export interface ReAggregateResult {
  skipped: boolean;
  rows_written: number;
}
