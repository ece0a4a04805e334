import { randomUUID } from "node:crypto";
import { extname } from "node:path";
import type { Db } from "../db/connection.js";
import { badRequest, conflict, notFound } from "../http/errors.js";
import {
  abortUpload,
  assembleUpload,
  createUpload,
  presignPartUrl,
  sweepUploads,
  touchUpload,
} from "../objects/uploads.js";
import { objectUrl } from "./match-records.js";
import { releaseObjects } from "./stored-objects.js";

export const UPLOAD_ALREADY_RUNNING = "An upload is already running for this match";
const UPLOAD_NOT_FOUND = "Upload not found";

/** How long an upload may go without a part, a pre-signed URL or a progress report before it is swept away. */
export const UPLOAD_IDLE_MS = 60 * 60 * 1000;

/** Extensions kept on the stored object, so it is served with its video type; anything else is stored as MP4. */
const VIDEO_EXTENSIONS = new Set([".mp4", ".mov", ".m4v", ".mkv", ".avi", ".webm"]);

export interface VideoUploadStart {
  matchId: string;
  userId: string;
  fileName: string;
  totalBytes: number;
}

/** What every later call names: the match, the upload and its object key, all three must agree. */
export interface VideoUploadRef {
  matchId: string;
  uploadId: string;
  key: string;
}

interface RunningUpload {
  id: string;
  upload_id: string;
  file_name: string;
  total_bytes: number;
  object_key: string;
}

function videoKey(matchId: string, fileName: string): string {
  const extension = extname(fileName).toLowerCase();
  return `videos/matches/${matchId}/${randomUUID()}${VIDEO_EXTENSIONS.has(extension) ? extension : ".mp4"}`;
}

/**
 * Opens a multipart upload that will become a video of the match, and shows it among the uploads
 * in progress. A match takes one upload at a time: a second one would race the first to attach
 * its video, so it is refused until the first completes or is aborted (or swept away when idle).
 */
export function startVideoUpload(db: Db, dataDir: string, input: VideoUploadStart): { uploadId: string; key: string } {
  return db.transaction(() => {
    const running = db.prepare("SELECT 1 FROM match_video_uploads WHERE match_id = ? AND completed_at IS NULL").get(input.matchId);
    if (running) throw conflict(UPLOAD_ALREADY_RUNNING);
    const upload = createUpload(db, dataDir, videoKey(input.matchId, input.fileName));
    db.prepare(
      `INSERT INTO match_video_uploads (id, match_id, user_id, percentage, started_at, upload_id, file_name, total_bytes)
       VALUES (?, ?, ?, 0, ?, ?, ?, ?)`,
    ).run(randomUUID(), input.matchId, input.userId, new Date().toISOString(), upload.uploadId, input.fileName, input.totalBytes);
    return upload;
  })();
}

function runningUpload(db: Db, ref: VideoUploadRef): RunningUpload {
  const row = db
    .prepare(
      `SELECT v.id, v.upload_id, v.file_name, v.total_bytes, u.object_key
         FROM match_video_uploads v JOIN uploads u ON u.id = v.upload_id
        WHERE v.match_id = ? AND v.upload_id = ? AND u.object_key = ? AND v.completed_at IS NULL AND u.completed_at IS NULL`,
    )
    .get(ref.matchId, ref.uploadId, ref.key) as RunningUpload | undefined;
  if (!row) throw notFound(UPLOAD_NOT_FOUND);
  return row;
}

/** The pre-signed address one part of a running upload is PUT to. */
export function presignVideoPart(
  db: Db,
  ref: VideoUploadRef,
  partNumber: number,
  signer: { baseUrl: string; secret: string },
): string {
  const upload = runningUpload(db, ref);
  touchUpload(db, upload.upload_id);
  return presignPartUrl(signer.baseUrl, signer.secret, { key: upload.object_key, uploadId: upload.upload_id }, partNumber);
}

/** Moves the upload's share in the uploads-in-progress list; whole percents, never past 100. */
export function reportVideoProgress(db: Db, ref: VideoUploadRef, bytesUploaded: number): void {
  const upload = runningUpload(db, ref);
  const bytes = Math.min(bytesUploaded, upload.total_bytes);
  db.prepare("UPDATE match_video_uploads SET bytes_uploaded = ?, percentage = ? WHERE id = ?").run(
    bytes,
    Math.floor((bytes * 100) / upload.total_bytes),
    upload.id,
  );
  touchUpload(db, upload.upload_id);
}

export interface UploadedPart {
  etag: string;
  partNumber: number;
}

/** A video is whole only when every part from 1 up is named, once. */
function checkPartNumbers(parts: UploadedPart[]): void {
  const numbers = parts.map((part) => part.partNumber).sort((a, b) => a - b);
  numbers.forEach((number, index) => {
    if (index > 0 && number === numbers[index - 1]) throw badRequest(`Part ${number} is listed twice`);
    if (number !== index + 1) throw badRequest(`Part ${index + 1} is missing`);
  });
}

/**
 * Joins the parts into the stored video and attaches it to the match after its other videos, so
 * it plays at once from the object store; the parts and the running upload are gone afterwards.
 * Answers the new video's address.
 */
export async function completeVideoUpload(
  db: Db,
  dataDir: string,
  ref: VideoUploadRef,
  parts: UploadedPart[],
  baseUrl: string,
): Promise<{ video_url: string }> {
  const upload = runningUpload(db, ref);
  if (parts.length === 0) throw badRequest("An upload needs at least one part");
  checkPartNumbers(parts);
  const assembled = await assembleUpload(
    db,
    dataDir,
    upload.upload_id,
    parts.map((part) => ({ part_number: part.partNumber, etag: part.etag })),
    upload.total_bytes,
  );
  try {
    db.transaction(() => {
      const owner = db.prepare("SELECT user_id FROM match_video_uploads WHERE id = ?").get(upload.id) as { user_id: string | null };
      db.prepare(
        `INSERT INTO match_videos (id, match_id, position, label, object_key, uploaded_by_user_id, created_at)
         VALUES (?, ?, (SELECT COALESCE(MAX(position) + 1, 0) FROM match_videos WHERE match_id = ?), ?, ?, ?, ?)`,
      ).run(randomUUID(), ref.matchId, ref.matchId, upload.file_name, assembled.key, owner.user_id, new Date().toISOString());
      db.prepare("DELETE FROM match_video_uploads WHERE id = ?").run(upload.id);
    })();
  } catch (error) {
    // The match went away while its video was being joined: the object would belong to nobody.
    releaseObjects(db, dataDir, [assembled.key]);
    throw error;
  }
  return { video_url: objectUrl(baseUrl, assembled.key) };
}

/** Drops a running upload, its parts and its row in the uploads in progress. */
export async function abortVideoUpload(db: Db, dataDir: string, ref: VideoUploadRef): Promise<void> {
  const upload = runningUpload(db, ref);
  await abortUpload(db, dataDir, upload.upload_id);
}

/** Removes uploads idle for longer than UPLOAD_IDLE_MS (a client that vanished), with their parts. */
export function sweepIdleUploads(db: Db, dataDir: string, now = new Date()): Promise<string[]> {
  return sweepUploads(db, dataDir, new Date(now.getTime() - UPLOAD_IDLE_MS));
}
