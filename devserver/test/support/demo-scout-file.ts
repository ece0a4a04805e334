import { scoutTeam } from "../../src/demo/matches.js";
import { demoSquad } from "../../src/demo/seed.js";
import { generateMatch } from "../../src/scout/generator/match.js";
import { writeDvw } from "../../src/scout/generator/write-dvw.js";

/**
 * A generated scout file between two demo teams' squads, each written under the name given
 * (["aurora-milano", "Aurora Milano"]). It comes out in the Windows code page, as DataVolley writes.
 */
export function demoScoutFile(home: [string, string], away: [string, string], seedText: string): Buffer {
  return writeDvw(
    generateMatch({
      seed: seedText,
      home: scoutTeam(home[1], home[0].slice(0, 3).toUpperCase(), "Coach One", demoSquad(home[0], "2025-2026")),
      away: scoutTeam(away[1], away[0].slice(0, 3).toUpperCase(), "Coach Two", demoSquad(away[0], "2025-2026")),
      date: "2026-04-11",
      sets: 3,
    }),
  );
}
