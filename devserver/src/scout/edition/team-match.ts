import type { Side } from "../model.js";
import type { SideDigest } from "./match-digest.js";

/** One team's side of one match with data, as every edition view reads it. */
export interface TeamMatch {
  match_id: string;
  /** "YYYY-MM-DD…" as the fixture has it, or null. */
  date: string | null;
  team_id: string;
  /** The team's side in the fixture (not in the file). */
  venue: Side;
  digest: SideDigest;
}

/** Who a jersey of a team is, as the edition's squads and the scout files tell. */
export interface PlayerIdentity {
  user_id: string | null;
  player_name: string | null;
  /** setter, libero, OH, MB, OPP, or field when nothing tells. */
  role: string;
}

export type PlayerDirectory = (teamId: string, jersey: number) => PlayerIdentity;

/** 0 stands for the whole match. */
export function setsInScope(digest: SideDigest, setNumber: number): SideDigest["sets"] {
  return setNumber === 0 ? digest.sets : digest.sets.filter((set) => set.set_number === setNumber);
}

/** The team's N latest matches by fixture date (undated last), all of them without N. */
export function latestMatches(matches: TeamMatch[], count: number | undefined): TeamMatch[] {
  if (count === undefined) return matches;
  const byDateDesc = [...matches].sort((a, b) => (b.date ?? "").localeCompare(a.date ?? "") || a.match_id.localeCompare(b.match_id));
  return byDateDesc.slice(0, count);
}
