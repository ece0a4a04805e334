import { apiClient, type ApiClient } from '../../../core/api/client';
import { isRecord, payloadOf } from '../../../core/api/unwrap';
import { endpoints } from '../../../core/endpoints/endpoints';
import type { UploadedPart, UploadHandle, VideoUploadApi } from '../videoUpload';

// The upload reports its failures in its task, never through the global toast.
const OWN_ERRORS = { _skipGlobalError: true } as const;

function payloadRecord(body: unknown): Record<string, unknown> {
  const payload = payloadOf(body);
  return isRecord(payload) ? payload : {};
}

function requiredText(record: Record<string, unknown>, field: string): string {
  const value = record[field];
  if (typeof value !== 'string' || value === '') throw new Error(`The server's answer has no ${field}`);
  return value;
}

/** The back end's calls of one match's video upload. */
export function videoUploadApi(matchId: string, client: ApiClient = apiClient): VideoUploadApi {
  const post = async (path: string, body: unknown) =>
    payloadRecord((await client.post(path, body, OWN_ERRORS)).data);
  return {
    async init(fileName, totalBytes) {
      const answer = await post(endpoints.matches.uploadVideoInit(matchId), { fileName, totalBytes });
      return { uploadId: requiredText(answer, 'uploadId'), key: requiredText(answer, 'key') };
    },
    async presign({ key, uploadId }: UploadHandle, partNumber) {
      return requiredText(await post(endpoints.matches.uploadVideoPresign(matchId), { key, uploadId, partNumber }), 'url');
    },
    async progress({ key, uploadId }, bytesUploaded) {
      await post(endpoints.matches.uploadVideoProgress(matchId), { key, uploadId, bytesUploaded });
    },
    async complete({ key, uploadId }, parts: UploadedPart[]) {
      const answer = await post(endpoints.matches.uploadVideoComplete(matchId), { key, uploadId, parts });
      return requiredText(answer, 'video_url');
    },
    async abort({ key, uploadId }) {
      await post(endpoints.matches.uploadVideoAbort(matchId), { key, uploadId });
    },
  };
}
