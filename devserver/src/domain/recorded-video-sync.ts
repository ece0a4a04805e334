import type { Db } from "../db/connection.js";
import { hasVideoAnchors, recordedVideoOffset } from "../scout/recorded-video-offset.js";
import { listActionsOfSet, listPoints, listSets, setVideoSyncOffset } from "./scout-queries.js";

/**
 * Sets each set's video offset of a stored file from the video seconds its touches carry, so that
 * its clock lines up with the match video it was scouted on. Players take their anchors from the
 * first set's line-up entries; a file that has such anchors is already aligned and stays as it is.
 * Answers the offsets it set, by set number.
 */
export function alignToRecordedVideo(db: Db, scoutFileId: string): Map<number, number> {
  const sets = listSets(db, scoutFileId);
  const aligned = new Map<number, number>();
  const first = sets[0];
  if (!first || hasVideoAnchors(listPoints(db, first.id).flatMap((point) => point.lineup_updates))) return aligned;
  for (const set of sets) {
    const offset = recordedVideoOffset(listActionsOfSet(db, set.id));
    if (offset === null) continue;
    setVideoSyncOffset(db, set.id, offset);
    aligned.set(set.set_number, offset);
  }
  return aligned;
}
