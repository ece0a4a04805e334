import { initial } from "./001-initial.js";
import { signIn } from "./002-sign-in.js";
import { matches } from "./003-matches.js";
import { scoutData } from "./004-scout-data.js";
import { refreshSuccessors } from "./005-refresh-successors.js";
import { videoUploads } from "./006-video-uploads.js";
import type { Migration } from "./migration.js";

/** Steps in order; a new step gets the next number and is never edited once shipped. */
export const migrations: Migration[] = [initial, signIn, matches, scoutData, refreshSuccessors, videoUploads];
