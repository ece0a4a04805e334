import type { Migration } from "./migration.js";

// A running match video upload is tied to the multipart upload that carries its bytes, so its
// progress, its completion and its removal act on both at once. One unfinished upload per match:
// a second one would race the first to become the match's video.
export const videoUploads: Migration = {
  version: 6,
  name: "match video uploads tied to their multipart uploads",
  sql: `
-- Last sign of life of an upload besides its parts (a pre-signed part, a progress report); an
-- upload quiet for too long is swept away. Set while its parts are being joined, so nothing else
-- touches them meanwhile.
ALTER TABLE uploads ADD COLUMN touched_at TEXT;
ALTER TABLE uploads ADD COLUMN completing_at TEXT;

-- Rows seeded as other people's uploads have no multipart upload behind them.
ALTER TABLE match_video_uploads ADD COLUMN upload_id TEXT REFERENCES uploads(id) ON DELETE CASCADE;
ALTER TABLE match_video_uploads ADD COLUMN file_name TEXT;
ALTER TABLE match_video_uploads ADD COLUMN total_bytes INTEGER;
ALTER TABLE match_video_uploads ADD COLUMN bytes_uploaded INTEGER NOT NULL DEFAULT 0;

DROP INDEX match_video_uploads_running;
CREATE UNIQUE INDEX match_video_uploads_running ON match_video_uploads(match_id) WHERE completed_at IS NULL;
CREATE INDEX match_video_uploads_upload ON match_video_uploads(upload_id);
`,
};
