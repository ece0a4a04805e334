import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { parseDvw } from "../src/scout/dvw/parse.js";
import type { ParsedScout } from "../src/scout/model.js";

const REAL = join(import.meta.dirname, "..", "..", "fixtures", "scout");

/** Small seeded generator (mulberry32) so every run mutates the same way. */
function randomSource(seed: number): (below: number) => number {
  let state = seed >>> 0;
  return (below) => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return Math.floor((((t ^ (t >>> 14)) >>> 0) / 4294967296) * below);
  };
}

const SNIPPETS = [";", "\n", "\r", "~", "*", "a", "p", ":", "[3SCOUT]\n", "**1set", "*p", "az", "*c", "$$", "\u00ff", "\u0000"].map(
  (text) => Buffer.from(text, "latin1"),
);

/** One to eight edits: flipped bytes, inserted format characters, deleted runs, or a cut. */
function mutate(source: Buffer, random: (below: number) => number): Buffer {
  let bytes = Buffer.from(source);
  const edits = 1 + random(8);
  for (let i = 0; i < edits; i++) {
    const at = random(bytes.length + 1);
    switch (random(4)) {
      case 0:
        if (bytes.length > 0) bytes[Math.min(at, bytes.length - 1)] = random(256);
        break;
      case 1:
        bytes = Buffer.concat([bytes.subarray(0, at), SNIPPETS[random(SNIPPETS.length)]!, bytes.subarray(at)]);
        break;
      case 2:
        bytes = Buffer.concat([bytes.subarray(0, at), bytes.subarray(at + 1 + random(200))]);
        break;
      default:
        bytes = bytes.subarray(0, at);
    }
  }
  return bytes;
}

/** What is wrong with a result, as readable lines; empty when it holds together. */
function faultsOf(scout: ParsedScout, lineCount: number): string[] {
  const faults: string[] = [];
  for (const issue of scout.issues) {
    if (issue.line < 1 || issue.line > Math.max(lineCount, 1)) faults.push(`issue on line ${issue.line} of ${lineCount}`);
  }
  for (const point of scout.points) {
    point.actions.forEach((action, index) => {
      if (action.action_index !== index) faults.push(`line ${action.line}: action_index ${action.action_index}`);
      if (action.phase !== (action.team === point.serving_team ? "BP" : "SO")) faults.push(`line ${action.line}: phase`);
      if (!/^\d+$/.test(action.parser_id)) faults.push(`line ${action.line}: parser_id ${action.parser_id}`);
    });
  }
  return faults;
}

describe("damaged scout files", () => {
  // The short clip takes most rounds; the longer files add their code page, line ends and padding.
  it.each([
    ["190301_kats_beds-clip.dvw", 300],
    ["PM06.dvw", 40],
    ["stuttgart-schwerin-2018.dvw", 40],
  ])("never throw on random damage to %s (%i rounds)", (name, rounds) => {
    const source = readFileSync(join(REAL, name));
    const random = randomSource(0x5eed + name.length);
    for (let round = 0; round < rounds; round++) {
      const damaged = mutate(source, random);
      const lineCount = damaged.toString("latin1").split(/\r\n|\n|\r/).length;
      let scout: ParsedScout | undefined;
      expect(() => (scout = parseDvw(damaged)), `round ${round}`).not.toThrow();
      expect(faultsOf(scout!, lineCount), `round ${round}`).toEqual([]);
    }
  });
});
