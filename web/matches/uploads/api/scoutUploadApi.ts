import { apiClient, type ApiClient } from '../../../core/api/client';
import { isRecord, payloadOf } from '../../../core/api/unwrap';
import { endpoints } from '../../../core/endpoints/endpoints';

/** How the back end judged the teams a scout file names against the fixture. */
export interface ScoutValidation {
  matched: boolean;
  /** A team match status (ok, swapped, partial, mismatch, unknown). */
  status?: string | null;
  scout_home?: string | null;
  scout_away?: string | null;
  target_home?: string | null;
  target_away?: string | null;
}

export interface ScoutUploadResult {
  scout_url?: string;
  /** Missing when the back end could not judge the file. */
  validation: ScoutValidation | null;
}

function validationOf(value: unknown): ScoutValidation | null {
  if (!isRecord(value)) return null;
  const text = (field: string) => (typeof value[field] === 'string' ? (value[field] as string) : null);
  return {
    matched: value.matched === true,
    status: text('status'),
    scout_home: text('scout_home'),
    scout_away: text('scout_away'),
    target_home: text('target_home'),
    target_away: text('target_away'),
  };
}

/** Posts one scout file whole, as the multipart field `scout_file`. The caller reports failures. */
export async function uploadScoutFile(matchId: string, file: File, client: ApiClient = apiClient): Promise<ScoutUploadResult> {
  const form = new FormData();
  form.append('scout_file', file, file.name);
  const response = await client.post(endpoints.matches.uploadScout(matchId), form, { _skipGlobalError: true });
  const payload = payloadOf(response.data);
  const body = isRecord(payload) ? payload : {};
  const result: ScoutUploadResult = { validation: validationOf(body.validation) };
  if (typeof body.scout_url === 'string') result.scout_url = body.scout_url;
  return result;
}
