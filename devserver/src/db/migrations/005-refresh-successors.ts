import type { Migration } from "./migration.js";

// A rotated refresh token points at the token that replaced it. Presented again, it is told apart
// from a leaked copy: one rotation back and within the grace period it gets the same pair once
// more (a second window, an answer lost on the way); anything older ends the session.
export const refreshSuccessors: Migration = {
  version: 5,
  name: "refresh-token successors for the reuse grace period",
  sql: `
ALTER TABLE refresh_tokens ADD COLUMN successor_hash TEXT;
-- The pair handed out at the rotation, sealed under a key only the predecessor token opens
-- (auth/session/successor-seal); cleared once it can no longer be answered again.
ALTER TABLE refresh_tokens ADD COLUMN successor_sealed TEXT;
`,
};
