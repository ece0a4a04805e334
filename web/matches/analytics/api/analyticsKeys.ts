// Cache keys of the analytics views, all under one root. Every view reads
// aggregated scout data, so a scout change marks them stale by edition, by
// team and by match (see the catalogue's scout refresh).

/** The views of one edition's analytics, each keyed by edition and request parameters. */
export type EditionAnalyticsView =
  | 'leaderboard'
  | 'pca'
  | 'pps'
  | 'spi'
  | 'edition-data-quality'
  | 'edition-matches'
  | 'teams-with-data'
  | 'team-comparison';

/** The team-scoped views, each keyed by team and request parameters. */
export type TeamAnalyticsView = 'team-tactical' | 'team-contextual' | 'team-attack-zones' | 'setter-start-distribution';

type Params = Readonly<Record<string, unknown>>;

export const analyticsKeys = {
  /** Every edition's views. */
  editions: () => ['analytics', 'edition'] as const,
  edition: (editionId: string) => ['analytics', 'edition', editionId] as const,
  editionView: (editionId: string, view: EditionAnalyticsView, params: Params = {}) =>
    ['analytics', 'edition', editionId, view, params] as const,
  /** The edition's teams (names and logos), which the pickers and the player profile share. */
  editionTeams: (editionId: string) => ['analytics', 'edition', editionId, 'edition-teams'] as const,
  /** Every team-scoped view of every team, the players' set statistics included. */
  teams: () => ['analytics', 'team'] as const,
  teamView: (view: TeamAnalyticsView, teamId: string, params: Params = {}) => ['analytics', 'team', view, teamId, params] as const,
  playerSetStats: (teamId: string, playerNumber: number, params: Params = {}) =>
    ['analytics', 'team', 'player-set-stats', teamId, playerNumber, params] as const,
  matchPlayerStats: (matchId: string) => ['analytics', 'match', matchId, 'player-stats'] as const,
};
