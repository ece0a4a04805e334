import { clockSeconds } from "./clock-seconds.js";

/** What a scout line tells about the video: its clock and, when the scout recorded it, its video second. */
export interface TimedMoment {
  local_timestamp: string;
  video_seconds: number | null;
}

export interface LineupAnchor {
  local_timestamp: string;
  video_offset_seconds: number | null;
}

/** Whether line-up entries tie the scout clock to the video; players align by those when they exist. */
export function hasVideoAnchors(anchors: LineupAnchor[]): boolean {
  return anchors.some((anchor) => anchor.video_offset_seconds !== null && clockSeconds(anchor.local_timestamp) !== null);
}

/**
 * The offset that turns a set's scout clock into video seconds, from the touches that carry both:
 * the median of (video second − clock seconds). The median rather than the mean, because a scout
 * keys in touches late and unevenly, so single moments stray far from the rest.
 * Null when no touch carries both.
 */
export function recordedVideoOffset(moments: TimedMoment[]): number | null {
  const differences = moments
    .flatMap((moment) => {
      const clock = clockSeconds(moment.local_timestamp);
      return clock === null || moment.video_seconds === null ? [] : [moment.video_seconds - clock];
    })
    .sort((a, b) => a - b);
  if (differences.length === 0) return null;
  const middle = differences.length >> 1;
  return differences.length % 2 === 1 ? differences[middle]! : (differences[middle - 1]! + differences[middle]!) / 2;
}
