import type { ParsedScout } from "../../src/scout/model.js";
import { ScoutBuilder } from "./scout-builder.js";

/**
 * A small scouted match whose figures are worked out by hand in the tests. Set 1 has six scouted
 * rallies (and the file's own summary of the set); set 2 has ten rallies without touches, so its
 * score, partials and duration come from the rallies.
 *
 *   R1 home serves, away attack error            1:0
 *   R2 home serves, away kill off a perfect pass 1:1
 *   R3 away ace                                  1:2
 *   R4 away serves, home attack blocked          1:3
 *   R5 home timeout; away serves, away BP error  2:3   (home setter now in zone 6)
 *   R6 home service error                        2:4
 */
export function miniMatch(): ParsedScout {
  return new ScoutBuilder()
    .player("home", 9, "Sofia", "Neri")
    .player("away", 11, "Marta", "Riva")
    .lineup("home", [9, 2, 3, 4, 5, 6], 9)
    .lineup("away", [13, 12, 11, 14, 15, 16], 11)
    .rally({ serve: "home", winner: "home" }, "h9 SQ+ z1>5", "a15 RM- z1>5", "a11 EH+", "a14 AH= z4>1")
    .rally({ serve: "home", winner: "away" }, "h9 SQ- z1>6", "a15 RM# z1>6", "a11 EQ# k:K1", "a14 AQ# z4>1 b1 c:X5")
    .rally({ serve: "away", winner: "away" }, "a13 SM# z1>1", "h5 RM= z1>1")
    .rally({ serve: "away", winner: "away" }, "a13 SM+", "h5 RM#", "h9 EH+", "h4 AH/ b3", "a12 BH#")
    .lineup("home", [2, 3, 4, 5, 6, 9], 9)
    .rally(
      { serve: "away", winner: "home", timeouts: ["home"] },
      "a13 SM!",
      "h5 RM+",
      "h9 EH+",
      "h3 AQ- z3>6 c:X1",
      "a16 DH+",
      "a11 EH+",
      "a14 AH= z4>5",
    )
    .rally({ serve: "home", winner: "away" }, "h2 SQ=")
    .summary({ set_number: 1, score: [2, 4], partials: [[1, 1]], duration_minutes: 24 })
    .nextSet()
    .fill("hhhhhhhhaa")
    .build();
}
