// Every REST path of the back end, relative to `settings.apiBaseUrl`. Screens
// never spell a path themselves; they call a fixed entry's string or a
// template's function. Templates insert their arguments verbatim: identifiers
// are opaque tokens, and only an e-mail address can carry URL-reserved
// characters, so only the whitelist removal encodes.

type Id = string;

export const endpoints = {
  auth: {
    googleLogin: '/auth/google/login',
    googleCallback: '/auth/google/callback',
    appleLogin: '/auth/apple/login',
    appleCallback: '/auth/apple/callback',
    registerSocial: '/register/social',
    refreshToken: '/refresh-token',
    logout: '/auth/logout',
    me: '/profile',
  },

  profile: {
    get: '/profile',
    update: '/profile',
    uploadAvatar: '/profile/upload-avatar',
    delete: '/profile',
    lastSeen: '/profile/last-seen',
    sessions: {
      list: '/profile/sessions',
      revoke: (sessionId: Id) => `/profile/sessions/${sessionId}`,
    },
  },

  notifications: {
    list: '/notifications',
    markRead: (notificationId: Id) => `/notifications/${notificationId}/read`,
  },

  teams: {
    list: '/teams',
    detail: (teamId: Id) => `/teams/${teamId}`,
    myTeams: '/teams/mine',
    myMemberships: '/teams/my-memberships',
    members: (teamId: Id) => `/teams/${teamId}/members`,
    myPermissions: (teamId: Id, editionId: Id) => `/teams/${teamId}/my-permissions?edition_id=${editionId}`,
    removeMember: (teamId: Id, userId: Id) => `/teams/${teamId}/members/${userId}`,
    updateMemberRole: (teamId: Id, userId: Id) => `/teams/${teamId}/members/${userId}`,
    updateMemberExtraPermissions: (membershipId: Id) => `/teams/members/${membershipId}/extra-permissions`,
    leave: (teamId: Id) => `/teams/${teamId}/leave`,
    claims: {
      submit: '/teams/claims/submit',
      mine: '/teams/claims/mine',
      cancel: (claimId: Id) => `/teams/claims/${claimId}`,
    },
    invites: {
      team: (teamId: Id) => `/teams/invites/${teamId}`,
    },
    pendingInvites: (teamId: Id, editionId: Id) => `/teams/${teamId}/pending-invites?edition_id=${editionId}`,
    resendInvite: (teamId: Id) => `/teams/${teamId}/pending-invites/resend`,
    cancelInvite: (teamId: Id) => `/teams/${teamId}/pending-invites/cancel`,
  },

  rosters: {
    list: '/rosters',
    create: '/rosters',
    bulkCreate: '/rosters/bulk',
    update: (rosterId: Id) => `/rosters/${rosterId}`,
    remove: (rosterId: Id) => `/rosters/${rosterId}`,
  },

  admin: {
    stats: '/admin/stats',
    users: {
      list: '/admin/users',
      detail: (userId: Id) => `/admin/users/${userId}`,
      update: (userId: Id) => `/admin/users/${userId}`,
      updateStatus: (userId: Id) => `/admin/users/${userId}/activation`,
      updatePermissions: (userId: Id) => `/admin/users/${userId}/permissions`,
      getPermissions: (userId: Id) => `/admin/users/${userId}/permissions`,
      resetPermissions: (userId: Id) => `/admin/users/${userId}/permissions/reset`,
      memberships: (userId: Id) => `/admin/users/${userId}/memberships`,
      revokeDevice: (userId: Id, deviceId: Id) => `/admin/users/${userId}/devices/${deviceId}`,
      delete: (userId: Id) => `/admin/users/${userId}`,
      create: '/admin/users',
      whitelist: {
        list: '/admin/whitelist',
        add: '/admin/whitelist',
        remove: (email: string) => `/admin/whitelist/${encodeURIComponent(email)}`,
      },
    },
    leagues: {
      create: '/admin/leagues',
      update: (leagueId: Id) => `/admin/leagues/${leagueId}`,
      delete: (leagueId: Id) => `/admin/leagues/${leagueId}`,
      uploadLogo: (leagueId: Id) => `/admin/leagues/${leagueId}/logo`,
    },
    editions: {
      create: '/admin/editions',
      update: (editionId: Id) => `/admin/editions/${editionId}`,
      delete: (editionId: Id) => `/admin/editions/${editionId}`,
      uploadLogo: (editionId: Id) => `/admin/editions/${editionId}/upload-logo`,
      visibility: (editionId: Id) => `/admin/editions/${editionId}/visibility`,
      trustedMembers: (editionId: Id) => `/admin/editions/${editionId}/trusted-members`,
      removeTrustedMember: (editionId: Id, userId: Id) => `/admin/editions/${editionId}/trusted-members/${userId}`,
    },
    teams: {
      create: '/admin/teams',
      update: (teamId: Id) => `/admin/teams/${teamId}`,
      delete: (teamId: Id) => `/admin/teams/${teamId}`,
      uploadLogo: (teamId: Id) => `/admin/teams/${teamId}/upload-logo`,
      addMember: (teamId: Id) => `/admin/teams/${teamId}/members`,
      updateMemberRole: (teamId: Id, userId: Id) => `/admin/teams/${teamId}/members/${userId}`,
      userTeams: (userId: Id) => `/admin/teams/users/${userId}`,
      claims: {
        list: '/admin/teams/claims',
        all: '/admin/teams/claims/all',
        approve: (claimId: Id) => `/admin/teams/claims/${claimId}/approve`,
        reject: (claimId: Id) => `/admin/teams/claims/${claimId}/reject`,
      },
    },
    matches: {
      create: '/admin/matches',
      update: (matchId: Id) => `/admin/matches/${matchId}`,
      delete: (matchId: Id) => `/admin/matches/${matchId}`,
    },
    memberships: {
      list: '/admin/team-memberships',
    },
    teamParticipations: {
      list: '/admin/team-participations',
      create: '/admin/team-participations',
      bulkCreate: '/admin/team-participations/bulk',
      delete: (participationId: Id) => `/admin/team-participations/${participationId}`,
    },
    auditLogs: {
      list: '/admin/audit-logs',
    },
    teamAliases: {
      list: '/admin/team-aliases',
      create: '/admin/team-aliases',
      delete: (aliasId: Id) => `/admin/team-aliases/${aliasId}`,
    },
    waitlist: {
      list: '/admin/waitlist',
      approve: (entryId: Id) => `/admin/waitlist/${entryId}/approve`,
      reject: (entryId: Id) => `/admin/waitlist/${entryId}/reject`,
      submit: '/waitlist/submit',
    },
  },

  leagues: {
    list: '/leagues',
    detail: (leagueId: Id) => `/leagues/${leagueId}`,
  },

  editions: {
    list: '/editions',
    detail: (editionId: Id) => `/editions/${editionId}`,
    teams: (editionId: Id) => `/teams?edition_id=${editionId}`,
    matches: (editionId: Id) => `/matches/by-edition/${editionId}`,
  },

  matches: {
    list: '/matches',
    detail: (matchId: Id) => `/matches/${matchId}`,
    uploadScout: (matchId: Id) => `/matches/${matchId}/upload-scout`,
    deleteScout: (matchId: Id) => `/matches/${matchId}/upload-scout`,
    deleteScoutById: (matchId: Id, scoutId: Id) => `/matches/${matchId}/scouts/${scoutId}`,
    setPrimaryScout: (matchId: Id, scoutId: Id) => `/admin/matches/${matchId}/scouts/${scoutId}/set-primary`,
    uploadVideo: (matchId: Id) => `/matches/${matchId}/upload-video`,
    uploadVideoInit: (matchId: Id) => `/matches/${matchId}/upload-video/init`,
    uploadVideoPresign: (matchId: Id) => `/matches/${matchId}/upload-video/presign`,
    uploadVideoProgress: (matchId: Id) => `/matches/${matchId}/upload-video/progress`,
    uploadVideoComplete: (matchId: Id) => `/matches/${matchId}/upload-video/complete`,
    uploadVideoAbort: (matchId: Id) => `/matches/${matchId}/upload-video/abort`,
    uploadsInProgress: () => '/match-video-uploads/in-progress',
    deleteVideo: (matchId: Id) => `/matches/${matchId}/upload-video`,
    deleteVideoById: (matchId: Id, videoId: Id) => `/matches/${matchId}/videos/${videoId}`,
    scoutPreview: (matchId: Id) => `/matches/${matchId}/scout/preview`,
    scoutSets: (matchId: Id) => `/matches/${matchId}/scout/sets`,
    scoutSummary: (matchId: Id) => `/matches/${matchId}/scout/summary`,
    scoutStats: (matchId: Id) => `/matches/${matchId}/scout/stats`,
    scoutServeSequence: (matchId: Id) => `/matches/${matchId}/scout/serve-sequence`,
    scoutReceptionSequence: (matchId: Id) => `/matches/${matchId}/scout/reception-sequence`,
    scoutAttackSequence: (matchId: Id) => `/matches/${matchId}/scout/attack-sequence`,
    scoutSetterSequence: (matchId: Id) => `/matches/${matchId}/scout/setter-sequence`,
    scoutAttackChart: (matchId: Id) => `/matches/${matchId}/scout/attack-chart`,
    scoutSearchActions: (matchId: Id) => `/matches/${matchId}/scout/actions/search`,
    scoutSetPoints: (setId: Id) => `/matches/scout/sets/${setId}/points`,
    scoutSetActions: (setId: Id) => `/matches/scout/sets/${setId}/actions`,
    scoutPointActions: (pointId: Id) => `/matches/scout/points/${pointId}/actions`,
    exportAction: (matchId: Id, actionId: Id) => `/matches/${matchId}/actions/${actionId}/export`,
    exportActionsMerge: (matchId: Id) => `/matches/${matchId}/actions/export-merge`,
    exportActionsStatus: (matchId: Id, jobId: Id) => `/matches/${matchId}/actions/export-merge/${jobId}/status`,
    exportActionsCancel: (matchId: Id, jobId: Id) => `/matches/${matchId}/actions/export-merge/${jobId}`,
    exportActionsDownload: (exportId: Id) => `/exports/${exportId}/download`,
    updateSetOffset: (setId: Id) => `/matches/scout/sets/${setId}/offset`,
    updatePointOffset: (pointId: Id) => `/matches/scout/points/${pointId}/offset`,
    updateActionOffset: (actionId: Id) => `/matches/scout/actions/${actionId}/offset`,
    reAggregate: (matchId: Id) => `/admin/matches/${matchId}/re-aggregate`,
    reAggregateEdition: (editionId: Id) => `/admin/league-editions/${editionId}/re-aggregate-all`,
    teamCoverage: (editionId: Id) => `/admin/matches/by-edition/${editionId}/team-coverage`,
    unaggregatedCounts: '/admin/matches/unaggregated-counts',
  },

  privateEnvironment: {
    matches: '/private-environment/matches',
    updateMatch: (matchId: Id) => `/private-environment/matches/${matchId}`,
    deleteMatch: (matchId: Id) => `/private-environment/matches/${matchId}`,
  },

  reference: {
    countries: '/reference/countries',
    leagues: '/reference/leagues',
    rounds: '/reference/rounds',
  },

  career: {
    timeline: (id: Id) => `/career/${id}/timeline`,
  },

  search: {
    query: '/search',
  },

  support: {
    messages: '/support/messages',
  },

  attributionFailures: {
    listByEdition: (editionId: Id) => `/admin/attribution-failures?edition_id=${editionId}`,
    dismiss: (failureId: Id) => `/admin/attribution-failures/${failureId}`,
    counts: '/admin/attribution-failures/counts',
  },

  playerMismatches: {
    listByEdition: (editionId: Id) => `/admin/player-mismatches?edition_id=${editionId}`,
    dismiss: (mismatchId: Id) => `/admin/player-mismatches/${mismatchId}`,
  },

  analytics: {
    playerSetStats: (teamId: Id, playerNumber: number) =>
      `/analytics/teams/${teamId}/players/${playerNumber}/set-stats`,
    teamSetStats: (teamId: Id) => `/analytics/teams/${teamId}/set-stats`,
    setterStartDistribution: (teamId: Id) => `/analytics/teams/${teamId}/setter-start-distribution`,
    teamTactical: (teamId: Id) => `/analytics/teams/${teamId}/tactical`,
    teamContextual: (teamId: Id) => `/analytics/teams/${teamId}/contextual`,
    teamAttackZones: (teamId: Id) => `/analytics/teams/${teamId}/attack-zones`,
    leaderboard: (editionId: Id) => `/analytics/league-editions/${editionId}/leaderboard`,
    pps: (editionId: Id) => `/analytics/league-editions/${editionId}/pps`,
    spi: (editionId: Id) => `/analytics/league-editions/${editionId}/spi`,
    pca: (editionId: Id) => `/analytics/league-editions/${editionId}/pca`,
    teamComparison: (editionId: Id) => `/analytics/league-editions/${editionId}/team-comparison`,
    teamsWithData: (editionId: Id) => `/analytics/league-editions/${editionId}/teams-with-data`,
    dataQuality: (editionId: Id) => `/analytics/league-editions/${editionId}/data-quality`,
    editionMatches: (editionId: Id) => `/analytics/league-editions/${editionId}/matches`,
    matchPlayerStats: (matchId: Id) => `/analytics/matches/${matchId}/player-stats`,
  },
} as const;

export type Endpoints = typeof endpoints;
