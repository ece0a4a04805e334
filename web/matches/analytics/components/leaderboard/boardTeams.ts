import { useEffect, useMemo, useState, type CSSProperties } from 'react';
import { imageUrl } from '../../../../core/ui/imageSource';
import type { PickableTeam } from '../../teamPickerRules';

/** A team as the leaderboard's rows show it: the name, and the logo's tile style (null when the letter stands in). */
export interface BoardTeam {
  id: string;
  name: string | null;
  logo: CSSProperties | null;
}

/** A logo address as a quoted CSS url: quotes, backslashes and line breaks are percent-encoded so the address stays one value. */
export function logoBackground(address: string): CSSProperties {
  return { backgroundImage: `url("${address.replace(/["\\\n\r]/g, encodeURIComponent)}")` };
}

/** Each team once, by id; a logo that failed to load shows the letter instead. */
export function boardTeams(teams: readonly PickableTeam[], failedLogos: ReadonlySet<string>): Map<string, BoardTeam> {
  const byId = new Map<string, BoardTeam>();
  for (const team of teams) {
    const logo = imageUrl(team.logo_url);
    byId.set(team.id, { id: team.id, name: team.name ?? null, logo: logo && !failedLogos.has(logo) ? logoBackground(logo) : null });
  }
  return byId;
}

/** The row's team; one not among the edition's teams is remembered too, so its rows keep getting the same object. */
export function teamOf(teamsById: Map<string, BoardTeam>, id: string): BoardTeam {
  let team = teamsById.get(id);
  if (!team) {
    team = { id, name: null, logo: null };
    teamsById.set(id, team);
  }
  return team;
}

/**
 * The teams for the rows. Rows draw logos as backgrounds, which report no
 * error, so each logo is tried once here for the whole table; one that fails
 * gives its rows the letter.
 */
export function useBoardTeams(teams: readonly PickableTeam[]): Map<string, BoardTeam> {
  const [failedLogos, setFailedLogos] = useState<ReadonlySet<string>>(() => new Set());
  useEffect(() => {
    const probes = teams.flatMap((team) => {
      const logo = imageUrl(team.logo_url);
      if (!logo) return [];
      const probe = new Image();
      probe.onerror = () => setFailedLogos((failed) => (failed.has(logo) ? failed : new Set(failed).add(logo)));
      probe.src = logo;
      return [probe];
    });
    return () => probes.forEach((probe) => (probe.onerror = null));
  }, [teams]);
  return useMemo(() => boardTeams(teams, failedLogos), [teams, failedLogos]);
}
