// Cache keys of the administration console, all under one root.

export const adminKeys = {
  teamCoverage: (editionId: string) => ['admin', 'team-coverage', editionId] as const,
  /** Every edition's attribution failures. */
  attributionFailureLists: () => ['admin', 'attribution-failures'] as const,
  attributionFailures: (editionId: string) => ['admin', 'attribution-failures', editionId] as const,
  attributionFailureCounts: () => ['admin', 'attribution-failure-counts'] as const,
};
