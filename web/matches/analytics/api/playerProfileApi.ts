import { apiClient, type ApiClient } from '../../../core/api/client';
import { isRecord, payloadOf, unwrapList } from '../../../core/api/unwrap';
import { endpoints } from '../../../core/endpoints/endpoints';
import type { AnalyticsCallOptions } from './analyticsApi';

// A player's edition profile reads the player's per-match skill rows and the
// edition's matches. Older back ends send partial records, so every field is
// read on its own and a missing count is 0, a missing text none.

/** One skill of the player in one match. */
export interface PlayerSetStatsRow {
  skill: string;
  match_id: string;
  total: number;
  positives: number;
  errors: number;
  /** Attack rows: kills; block rows: kill blocks. */
  kills: number;
  aces: number;
  /** Attack rows: attacks the opponent blocked. */
  blocks: number;
  max_serve_streak: number;
}

export interface PlayerSetStats {
  player_name: string | null;
  role: string | null;
  rows: PlayerSetStatsRow[];
}

/** A match of the edition as the analytics list gives it. */
export interface EditionMatch {
  id: string;
  date: string | null;
  /** "7", "Final", "Round 3": as scheduled. */
  round: string | null;
  home_team_id: string;
  home_team_name: string;
  away_team_id: string;
  away_team_name: string;
  /** Sets won, home first. */
  set_score: [number, number] | null;
}

const count = (value: unknown): number => (typeof value === 'number' && Number.isFinite(value) ? value : 0);
const textOrNull = (value: unknown): string | null => (typeof value === 'string' && value !== '' ? value : null);
const idOf = (value: unknown): string => (typeof value === 'string' ? value : typeof value === 'number' ? String(value) : '');

function setStatsRow(raw: Record<string, unknown>): PlayerSetStatsRow {
  return {
    skill: idOf(raw.skill),
    match_id: idOf(raw.match_id),
    total: count(raw.total),
    positives: count(raw.positives),
    errors: count(raw.errors),
    kills: count(raw.kills),
    aces: count(raw.aces),
    blocks: count(raw.blocks),
    max_serve_streak: count(raw.max_serve_streak),
  };
}

export function playerSetStatsOf(payload: unknown): PlayerSetStats {
  const record = isRecord(payload) ? payload : {};
  return {
    player_name: textOrNull(record.player_name),
    role: textOrNull(record.role),
    rows: unwrapList(record.rows).filter(isRecord).map(setStatsRow),
  };
}

function setScoreOf(value: unknown): [number, number] | null {
  if (!Array.isArray(value) || value.length !== 2) return null;
  const [home, away] = value as unknown[];
  return typeof home === 'number' && typeof away === 'number' ? [home, away] : null;
}

function editionMatch(raw: Record<string, unknown>): EditionMatch {
  const round = typeof raw.round === 'number' ? String(raw.round) : textOrNull(raw.round);
  return {
    id: idOf(raw.id),
    date: textOrNull(raw.date),
    round,
    home_team_id: idOf(raw.home_team_id),
    home_team_name: idOf(raw.home_team_name),
    away_team_id: idOf(raw.away_team_id),
    away_team_name: idOf(raw.away_team_name),
    set_score: setScoreOf(raw.set_score),
  };
}

export function editionMatchesOf(payload: unknown): EditionMatch[] {
  return unwrapList(payload, 'matches')
    .filter(isRecord)
    .map(editionMatch)
    .filter((match) => match.id !== '');
}

/** The player's rows of every match of the edition (all sets together). */
export async function fetchPlayerSetStats(
  teamId: string,
  playerNumber: number,
  editionId: string,
  client: ApiClient = apiClient,
  options: AnalyticsCallOptions = {},
): Promise<PlayerSetStats> {
  const response = await client.get(endpoints.analytics.playerSetStats(teamId, playerNumber), {
    params: { edition_id: editionId, set_number: 0 },
    signal: options.signal,
  });
  return playerSetStatsOf(payloadOf(response.data));
}

export async function fetchAnalyticsEditionMatches(editionId: string, client: ApiClient = apiClient, options: AnalyticsCallOptions = {}): Promise<EditionMatch[]> {
  const response = await client.get(endpoints.analytics.editionMatches(editionId), { signal: options.signal });
  return editionMatchesOf(payloadOf(response.data));
}
