// Only the parts of the loopback server the stand-in needs, so this helper
// stays free of Node's types like the feature it serves.
interface StandInRequest {
  body: string;
  headers: Record<string, string | string[] | undefined>;
}

interface StandInResponse {
  readonly destroyed: boolean;
  writeHead(status: number, headers?: Record<string, string>): StandInResponse;
  end(body?: string): unknown;
  on(event: 'close', listener: () => void): unknown;
}

export interface StandInServer {
  readonly origin: string;
  on(method: string, pathname: string, handler: (request: StandInRequest, response: StandInResponse) => void | Promise<void>): void;
}

function sendJson(response: StandInResponse, status: number, body: unknown): void {
  response.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8' }).end(JSON.stringify(body));
}

/** How the object store answers one attempt at a part. */
export type PartAnswer = 'ok' | 'error' | 'no-etag';

export interface UploadStandIn {
  /** Part PUTs that were answered, by part number, in the order they arrived. */
  readonly puts: { partNumber: number; bytes: number }[];
  /** Part PUTs whose sender hung up before they were answered. */
  readonly droppedPuts: number[];
  /** Part numbers in the order they were pre-signed. */
  readonly presigned: number[];
  /** Bodies of the progress, complete and abort calls. */
  readonly progress: unknown[];
  readonly completes: unknown[];
  readonly aborts: unknown[];
  /** Decides each attempt's answer; every attempt succeeds unless set. */
  answerPart: (partNumber: number, attempt: number) => PartAnswer;
  /** Holds a part's answer until the promise settles. */
  holdPart: (partNumber: number) => Promise<void> | undefined;
}

const API = '/api/v1/matches';

function json(request: StandInRequest): Record<string, unknown> {
  return JSON.parse(request.body || '{}') as Record<string, unknown>;
}

/**
 * The back end's video upload routes and a pre-signed part store, on a
 * loopback server, for one match.
 */
export function serveVideoUpload(server: StandInServer, matchId: string, videoUrl = 'https://cdn.example/v.mp4'): UploadStandIn {
  const attempts = new Map<number, number>();
  const standIn: UploadStandIn = {
    puts: [],
    droppedPuts: [],
    presigned: [],
    progress: [],
    completes: [],
    aborts: [],
    answerPart: () => 'ok',
    holdPart: () => undefined,
  };
  server.on('POST', `${API}/${matchId}/upload-video/init`, (_request, response) =>
    sendJson(response, 200, { data: { uploadId: 'up-1', key: `videos/${matchId}.mp4` } }),
  );
  server.on('POST', `${API}/${matchId}/upload-video/presign`, (request, response) => {
    const partNumber = Number(json(request).partNumber);
    standIn.presigned.push(partNumber);
    sendJson(response, 200, { data: { url: `${server.origin}/store/${matchId}/part-${partNumber}?signature=s` } });
  });
  server.on('POST', `${API}/${matchId}/upload-video/progress`, (request, response) => {
    standIn.progress.push(json(request));
    sendJson(response, 200, { data: {} });
  });
  server.on('POST', `${API}/${matchId}/upload-video/complete`, (request, response) => {
    standIn.completes.push(json(request));
    sendJson(response, 200, { data: { video_url: videoUrl } });
  });
  server.on('POST', `${API}/${matchId}/upload-video/abort`, (request, response) => {
    standIn.aborts.push(json(request));
    sendJson(response, 200, { data: {} });
  });
  const partRoute = (partNumber: number) => async (request: StandInRequest, response: StandInResponse) => {
    let answered = false;
    response.on('close', () => {
      if (!answered) standIn.droppedPuts.push(partNumber);
    });
    await standIn.holdPart(partNumber);
    if (response.destroyed) return;
    answered = true;
    const attempt = (attempts.get(partNumber) ?? 0) + 1;
    attempts.set(partNumber, attempt);
    const answer = standIn.answerPart(partNumber, attempt);
    standIn.puts.push({ partNumber, bytes: Number(request.headers['content-length'] ?? 0) });
    if (answer === 'error') response.writeHead(500).end();
    else response.writeHead(200, answer === 'ok' ? { ETag: `"etag-${partNumber}"` } : {}).end();
  };
  for (let partNumber = 1; partNumber <= 200; partNumber += 1) {
    server.on('PUT', `/store/${matchId}/part-${partNumber}`, partRoute(partNumber));
  }
  return standIn;
}

function blobBytes(blob: Blob): Promise<Uint8Array> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(new Uint8Array(reader.result as ArrayBuffer));
    reader.onerror = () => reject(reader.error);
    reader.readAsArrayBuffer(blob);
  });
}

/**
 * Node's fetch, as the parts' sender. jsdom's Blob is not one Node's fetch
 * can send, so a browser file's slice is read into bytes first; in the web
 * view the slice goes as it is.
 */
export const nodeFetch: typeof fetch = async (input, init) => {
  const body = init?.body;
  if (typeof Blob !== 'undefined' && body instanceof Blob) return fetch(input, { ...init, body: (await blobBytes(body)) as BodyInit });
  return fetch(input, init);
};

export interface ScoutStandIn {
  /** Multipart bodies of the scout uploads, as text. */
  readonly uploads: string[];
  /** How many times the match detail was fetched. */
  detailFetches: number;
  /** What the next upload answers: a status and a body. */
  answer: { status: number; body: unknown };
  /** Holds the upload's answer until the promise settles. */
  hold: () => Promise<void> | undefined;
  /** The detail reports the match aggregated from this fetch on (1-based); never when 0. */
  aggregatedFrom: number;
}

/** The back end's scout upload and match detail routes for one match. */
export function serveScoutUpload(server: StandInServer, matchId: string, validation: unknown): ScoutStandIn {
  const standIn: ScoutStandIn = {
    uploads: [],
    detailFetches: 0,
    answer: { status: 200, body: { data: { scout_url: `scouts/${matchId}.dvw`, validation } } },
    hold: () => undefined,
    aggregatedFrom: 0,
  };
  server.on('POST', `${API}/${matchId}/upload-scout`, async (request, response) => {
    standIn.uploads.push(request.body);
    await standIn.hold();
    sendJson(response, standIn.answer.status, standIn.answer.body);
  });
  server.on('GET', `${API}/${matchId}`, (_request, response) => {
    standIn.detailFetches += 1;
    const aggregated = standIn.aggregatedFrom > 0 && standIn.detailFetches >= standIn.aggregatedFrom;
    sendJson(response, 200, { data: { id: matchId, home_team_name: 'Perugia', away_team_name: 'Modena', aggregated } });
  });
  return standIn;
}
