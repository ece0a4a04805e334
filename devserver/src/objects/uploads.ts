import { createHash, createHmac, randomUUID, timingSafeEqual } from "node:crypto";
import { createReadStream, createWriteStream, renameSync, rmSync } from "node:fs";
import { mkdir, readdir, rm, stat } from "node:fs/promises";
import { dirname, join } from "node:path";
import { Transform } from "node:stream";
import { pipeline } from "node:stream/promises";
import type { Readable } from "node:stream";
import type { Db } from "../db/connection.js";
import { badRequest, conflict, forbidden, HttpError, notFound } from "../http/errors.js";
import { storeDir, uploadsDir } from "./layout.js";
import { objectPath } from "./paths.js";

/** Same bounds as S3: parts are numbered 1 to 10,000. */
export const MAX_PART_NUMBER = 10_000;
/** Refuses a part larger than this, so a runaway client cannot fill the disk. */
export const MAX_PART_BYTES = 512 * 1024 * 1024;
export const DEFAULT_PRESIGN_TTL_SECONDS = 3600;

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/;

/** Unix time in whole seconds, as pre-signed URLs carry it. */
const nowSeconds = () => Math.floor(Date.now() / 1000);

export interface UploadRow {
  id: string;
  object_key: string;
  completed_at: string | null;
  /** Set while the parts are being joined; nothing may change them meanwhile. */
  completing_at: string | null;
}

/** Opens a multipart upload that will become the object `key` once its parts are assembled. */
export function createUpload(db: Db, dataDir: string, key: string): { uploadId: string; key: string } {
  objectPath(storeDir(dataDir), key);
  const uploadId = randomUUID();
  db.prepare("INSERT INTO uploads (id, object_key, created_at) VALUES (?, ?, ?)").run(uploadId, key, new Date().toISOString());
  return { uploadId, key };
}

function signature(secret: string, key: string, uploadId: string, partNumber: number, expires: number): string {
  return createHmac("sha256", secret).update(`PUT\n${key}\n${uploadId}\n${partNumber}\n${expires}`).digest("hex");
}

/** The address a client PUTs one part to; the signature is the whole right, no token needed. */
export function presignPartUrl(
  baseUrl: string,
  secret: string,
  upload: { key: string; uploadId: string },
  partNumber: number,
  ttlSeconds = DEFAULT_PRESIGN_TTL_SECONDS,
): string {
  const expires = nowSeconds() + ttlSeconds;
  const sig = signature(secret, upload.key, upload.uploadId, partNumber, expires);
  return `${baseUrl}/uploads/${upload.uploadId}/${partNumber}?expires=${expires}&signature=${sig}`;
}

export function parsePartNumber(text: string): number {
  if (!/^\d{1,5}$/.test(text)) throw badRequest("Part number must be a whole number from 1 to 10000");
  const n = Number(text);
  if (n < 1 || n > MAX_PART_NUMBER) throw badRequest("Part number must be a whole number from 1 to 10000");
  return n;
}

export function findUpload(db: Db, uploadId: string): UploadRow | undefined {
  if (!UUID.test(uploadId)) return undefined;
  return db.prepare("SELECT id, object_key, completed_at, completing_at FROM uploads WHERE id = ?").get(uploadId) as
    | UploadRow
    | undefined;
}

/** Why a part may not be stored into an upload any more; undefined while it is open. */
function closedReason(upload: UploadRow | undefined): HttpError | undefined {
  if (!upload) return notFound("Upload not found");
  if (upload.completed_at) return conflict("This upload is already finished");
  if (upload.completing_at) return conflict("This upload is being completed");
  return undefined;
}

/** Records a sign of life (a pre-signed part, a progress report), which keeps the sweep away. */
export function touchUpload(db: Db, uploadId: string): void {
  db.prepare("UPDATE uploads SET touched_at = ? WHERE id = ?").run(new Date().toISOString(), uploadId);
}

/**
 * Checks a part URL's query. Anything that does not prove the server issued this exact address
 * for this part, or that has lapsed, is one and the same 403.
 */
export function verifyPartUrl(
  db: Db,
  secret: string,
  uploadId: string,
  partNumber: number,
  query: { expires?: unknown; signature?: unknown },
): UploadRow {
  const denied = forbidden("This upload link is invalid or has expired");
  const { expires, signature: given } = query;
  if (typeof expires !== "string" || !/^\d{1,12}$/.test(expires)) throw denied;
  if (typeof given !== "string" || !/^[0-9a-f]{64}$/.test(given)) throw denied;
  if (Number(expires) < nowSeconds()) throw denied;
  const upload = findUpload(db, uploadId);
  if (!upload) throw denied;
  const expected = Buffer.from(signature(secret, upload.object_key, uploadId, partNumber, Number(expires)), "hex");
  if (!timingSafeEqual(expected, Buffer.from(given, "hex"))) throw denied;
  const closed = closedReason(upload);
  if (closed) throw closed;
  return upload;
}

/**
 * Removes an upload's folder of parts. A part landing at that moment can add a file while the
 * folder is emptied, so the removal is retried instead of failing.
 */
function removePartFolder(dataDir: string, uploadId: string): Promise<void> {
  return rm(join(uploadsDir(dataDir), uploadId), { recursive: true, force: true, maxRetries: 3 });
}

function partFile(dataDir: string, uploadId: string, partNumber: number): string {
  return join(uploadsDir(dataDir), uploadId, `${partNumber}.part`);
}

/** Counts and hashes bytes as they stream past, and stops a part that grows too large. */
function meter(limit: number) {
  const md5 = createHash("md5");
  let size = 0;
  const transform = new Transform({
    transform(chunk: Buffer, _encoding, done) {
      size += chunk.length;
      if (size > limit) return done(new HttpError(413, "This upload part is too large"));
      md5.update(chunk);
      done(null, chunk);
    },
  });
  return { transform, result: () => ({ size, md5: md5.digest("hex") }) };
}

/**
 * Streams one part to disk and answers its ETag, the quoted MD5 of its bytes as S3 gives it.
 * The part lands under a temporary name first, so a broken transfer never leaves a half part, and
 * only while the upload is still open: a part that arrives after an abort, or while the parts are
 * being joined, is thrown away instead of being left behind or changing what is being read.
 */
export async function storePart(
  db: Db,
  dataDir: string,
  uploadId: string,
  partNumber: number,
  body: Readable,
): Promise<{ etag: string; size: number }> {
  const target = partFile(dataDir, uploadId, partNumber);
  const temp = `${target}.${randomUUID()}.tmp`;
  await mkdir(dirname(target), { recursive: true });
  const { transform, result } = meter(MAX_PART_BYTES);
  try {
    await pipeline(body, transform, createWriteStream(temp, { mode: 0o600 }));
  } catch (error) {
    await rm(temp, { force: true });
    throw error;
  }
  // From the check to the row, nothing else runs: an abort or a completion either came before
  // (and the part goes) or comes after (and sees the part).
  const upload = findUpload(db, uploadId);
  const closed = closedReason(upload);
  if (closed) {
    rmSync(temp, { force: true });
    if (!upload) rmSync(join(uploadsDir(dataDir), uploadId), { recursive: true, force: true });
    throw closed;
  }
  renameSync(temp, target);
  const { size, md5 } = result();
  db.prepare(
    `INSERT INTO upload_parts (upload_id, part_number, size, md5, uploaded_at) VALUES (?, ?, ?, ?, ?)
     ON CONFLICT (upload_id, part_number) DO UPDATE SET size = excluded.size, md5 = excluded.md5, uploaded_at = excluded.uploaded_at`,
  ).run(uploadId, partNumber, size, md5, new Date().toISOString());
  return { etag: `"${md5}"`, size };
}

export interface CompletedPart {
  part_number: number;
  etag: string;
}

export interface AssembledObject {
  key: string;
  size: number;
  etag: string;
}

/**
 * Joins the named parts, in part-number order, into the upload's object in the store. Each named
 * ETag must match the stored part, as S3 requires, so a client cannot assemble parts it did not
 * see succeed; `totalBytes`, when given, is the size the parts must add up to. The parts are
 * streamed one after another into the object, never held in memory, and removed once it is in
 * place. Answers the object key, its size and the S3-style multipart ETag.
 */
export async function assembleUpload(
  db: Db,
  dataDir: string,
  uploadId: string,
  parts: CompletedPart[],
  totalBytes?: number,
): Promise<AssembledObject> {
  const closed = closedReason(findUpload(db, uploadId));
  if (closed) throw closed;
  if (parts.length === 0) throw badRequest("An upload needs at least one part");
  // Claimed before the first await, so a second completion or an abort meanwhile is refused.
  const claimed = db
    .prepare("UPDATE uploads SET completing_at = ? WHERE id = ? AND completed_at IS NULL AND completing_at IS NULL")
    .run(new Date().toISOString(), uploadId);
  if (claimed.changes === 0) throw conflict("This upload is being completed");
  try {
    return await joinParts(db, dataDir, uploadId, parts, totalBytes);
  } catch (error) {
    db.prepare("UPDATE uploads SET completing_at = NULL WHERE id = ?").run(uploadId);
    throw error;
  }
}

async function joinParts(
  db: Db,
  dataDir: string,
  uploadId: string,
  parts: CompletedPart[],
  totalBytes: number | undefined,
): Promise<AssembledObject> {
  const upload = findUpload(db, uploadId)!;
  const ordered = [...parts].sort((a, b) => a.part_number - b.part_number);
  const stored = new Map(
    (db.prepare("SELECT part_number, md5, size FROM upload_parts WHERE upload_id = ?").all(uploadId) as {
      part_number: number;
      md5: string;
      size: number;
    }[]).map((row) => [row.part_number, row]),
  );
  let listedBytes = 0;
  for (let i = 0; i < ordered.length; i++) {
    const part = ordered[i]!;
    if (i > 0 && part.part_number === ordered[i - 1]!.part_number) throw badRequest(`Part ${part.part_number} is listed twice`);
    const row = stored.get(part.part_number);
    if (row === undefined) throw badRequest(`Part ${part.part_number} was not uploaded`);
    if (part.etag.replace(/"/g, "") !== row.md5) throw badRequest(`Part ${part.part_number} does not match its ETag`);
    listedBytes += row.size;
  }
  if (totalBytes !== undefined && listedBytes !== totalBytes) {
    throw badRequest(`The parts hold ${listedBytes} bytes, not the ${totalBytes} bytes this upload announced`);
  }

  const target = objectPath(storeDir(dataDir), upload.object_key);
  const temp = `${target}.${randomUUID()}.tmp`;
  await mkdir(dirname(target), { recursive: true });
  const out = createWriteStream(temp);
  try {
    for (const part of ordered) {
      await pipeline(createReadStream(partFile(dataDir, uploadId, part.part_number)), out, { end: false });
    }
    await new Promise<void>((resolve, reject) => out.end((error?: Error | null) => (error ? reject(error) : resolve())));
  } catch (error) {
    out.destroy();
    await rm(temp, { force: true });
    throw error;
  }
  renameSync(temp, target);
  const { size } = await stat(target);

  const combined = createHash("md5");
  for (const part of ordered) combined.update(Buffer.from(stored.get(part.part_number)!.md5, "hex"));
  db.transaction(() => {
    db.prepare("UPDATE uploads SET completed_at = ?, completing_at = NULL WHERE id = ?").run(new Date().toISOString(), uploadId);
    db.prepare("DELETE FROM upload_parts WHERE upload_id = ?").run(uploadId);
  })();
  await removePartFolder(dataDir, uploadId);
  return { key: upload.object_key, size, etag: `"${combined.digest("hex")}-${ordered.length}"` };
}

/**
 * Drops an unfinished upload with its parts and its record, leaving nothing behind; rows that
 * hang off the upload (a match's running video upload) go with it. Later PUTs to its part URLs are
 * refused, and a part already on its way is thrown away when it lands.
 */
export async function abortUpload(db: Db, dataDir: string, uploadId: string): Promise<void> {
  const closed = closedReason(findUpload(db, uploadId));
  if (closed) throw closed;
  db.prepare("DELETE FROM uploads WHERE id = ?").run(uploadId);
  await removePartFolder(dataDir, uploadId);
}

/**
 * Removes uploads that showed no sign of life (creation, a part, a touch, a completion begun)
 * since `idleBefore`, and any folder of parts that no open upload owns (what an abort racing a
 * part, or a crash, can leave). Answers the ids of the uploads removed.
 */
export async function sweepUploads(db: Db, dataDir: string, idleBefore: Date): Promise<string[]> {
  const idle = (
    db
      .prepare(
        `SELECT u.id FROM uploads u
          WHERE u.completed_at IS NULL
            AND MAX(u.created_at, COALESCE(u.touched_at, ''), COALESCE(u.completing_at, ''),
                    COALESCE((SELECT MAX(p.uploaded_at) FROM upload_parts p WHERE p.upload_id = u.id), '')) < ?`,
      )
      .all(idleBefore.toISOString()) as { id: string }[]
  ).map((row) => row.id);
  const remove = db.prepare("DELETE FROM uploads WHERE id = ?");
  db.transaction(() => idle.forEach((id) => remove.run(id)))();

  let folders: string[] = [];
  try {
    folders = await readdir(uploadsDir(dataDir));
  } catch {
    // No upload has ever stored a part.
  }
  // Read after the listing: an upload's row exists before its folder, so a folder listed above
  // whose upload is not open now has no owner left.
  const open = new Set(
    (db.prepare("SELECT id FROM uploads WHERE completed_at IS NULL").all() as { id: string }[]).map((row) => row.id),
  );
  for (const name of folders) {
    if (!open.has(name)) await removePartFolder(dataDir, name);
  }
  return idle;
}
