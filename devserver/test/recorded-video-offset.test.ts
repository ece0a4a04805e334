import { describe, expect, it } from "vitest";
import { hasVideoAnchors, recordedVideoOffset, type TimedMoment } from "../src/scout/recorded-video-offset.js";

const at = (local_timestamp: string, video_seconds: number | null): TimedMoment => ({ local_timestamp, video_seconds });

describe("offset from the video seconds a scout recorded", () => {
  it.each<[string, TimedMoment[], number | null]>([
    ["one touch", [at("20.00.10", 4)], 4 - 72_010],
    ["the middle of an odd count, whatever the order", [at("20.00.30", 5), at("20.00.10", 4), at("20.00.20", 14)], 14 - 72_020],
    ["the mean of the middle two of an even count", [at("20.00.00", 10), at("20.00.00", 11), at("20.00.00", 13), at("20.00.00", 90)], 12 - 72_000],
    ["a late keyed touch does not pull it", [at("20.00.00", 0), at("20.00.01", 1), at("20.00.05", 2)], -72_000],
    ["clocks with colons", [at("20:00:10", 4)], 4 - 72_010],
    ["touches without a video second or a clock left out", [at("20.00.10", null), at("", 3), at("late", 3), at("20.00.02", 3)], 3 - 72_002],
    ["none that carries both", [at("20.00.10", null), at("", 3)], null],
    ["no touches", [], null],
  ])("%s", (_label, moments, offset) => {
    expect(recordedVideoOffset(moments)).toBe(offset);
  });

  it.each([
    ["a line-up entry with its video second", [{ local_timestamp: "20.30.00", video_offset_seconds: 0 }], true],
    ["entries without a video second", [{ local_timestamp: "20.30.00", video_offset_seconds: null }], false],
    ["an entry whose clock does not read", [{ local_timestamp: "", video_offset_seconds: 12 }], false],
    ["no entries", [], false],
  ])("counts %s as anchors: %s", (_label, anchors, expected) => {
    expect(hasVideoAnchors(anchors)).toBe(expected);
  });
});
