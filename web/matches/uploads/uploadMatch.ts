import type { Match } from '../catalogue/types';

/** What the upload flows need to know about the match a file goes to. */
export type UploadMatch = Pick<Match, 'id' | 'edition_id' | 'is_private' | 'opponent_name' | 'home_team_name' | 'away_team_name'>;
