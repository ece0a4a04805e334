export interface GlossaryEntry {
  abbreviation: string;
  name: string;
  /** Shown in metric header tooltips and in the guide. */
  what: string;
  /** Shown in the guide after "Coach:". */
  coachNote: string;
}

/** The guide's heading line above the rows. */
export const GLOSSARY_INTRO = 'Plain-language guide to every metric in these tabs.';

export const GLOSSARY: readonly GlossaryEntry[] = [
  {
    abbreviation: 'SO%',
    name: 'Side-Out %',
    what: 'When your team is receiving serve, how often it wins the rally.',
    coachNote: 'Measures your reception → attack strength. Elite ≈ 65%+.',
  },
  {
    abbreviation: 'FBSO%',
    name: 'First-Ball Side-Out %',
    what: 'How often you win on your very FIRST attack after receiving — the clean side-out.',
    coachNote: 'Stricter than SO%. A big gap (SO high, FBSO low) means you win late, not cleanly.',
  },
  {
    abbreviation: 'BP%',
    name: 'Break-Point %',
    what: 'When your team is serving, how often it wins the rally.',
    coachNote: 'Your serve + block + defense pressure. SO% and BP% together describe the whole match.',
  },
  {
    abbreviation: 'REI',
    name: 'Rotation Efficiency',
    what: 'Points won minus points lost in each of your 6 setter rotations.',
    coachNote: 'Pinpoints your weakest and strongest rotation — where to focus training.',
  },
  {
    abbreviation: 'RA',
    name: 'Reception Attack efficiency',
    what: 'Running attack efficiency (through this point) on the FIRST attack of a rally, off a clean reception.',
    coachNote: 'Shows how well your side-out offense is converting, point by point.',
  },
  {
    abbreviation: 'TA',
    name: 'Transition Attack efficiency',
    what: 'Running attack efficiency (through this point) on transition attacks — everything after the first ball, including break point.',
    coachNote: 'Shows how well your defense-to-offense transition is converting, point by point.',
  },
  {
    abbreviation: 'SDE',
    name: 'Setter Distribution (Spread)',
    what: 'How evenly you spread attacks across court zones (0–100%).',
    coachNote: 'High = diverse, hard to scout. Low = predictable, easy to defend.',
  },
  {
    abbreviation: 'Z1–Z6',
    name: 'Setter zone',
    what: 'Which court zone the setter is in (Z1 = back-right, the serving spot).',
    coachNote: 'Front-row setter (Z2/3/4) = 2 hitters + setter dump; back-row (Z1/5/6) = 3 hitters.',
  },
  {
    abbreviation: 'Heatmap',
    name: 'Attack zones',
    what: 'Where your attacks are launched from (origin) and aimed to (target), by zone, with kill%.',
    coachNote: 'Shows your offensive tendencies and which zones are most/least effective.',
  },
  {
    abbreviation: 'PLI',
    name: 'Point Leverage Index',
    what: "How pivotal each point is, from the score when it's played (1–10). A point at 24–24 in set 5 scores ~10; an early point ~1.",
    coachNote: "Powers the 'High-leverage points (clutch)' split in Situations — your win% when it matters most.",
  },
  {
    abbreviation: 'PPS',
    name: 'Player Performance Score',
    what: 'One 0–100 rating, blending skill efficiencies with different weights per role. Ranked within role (Setter / Libero / OH / MB / OPP / Field). Field is leftover when court role could not be inferred.',
    coachNote: 'Compare within a role, not across. Libero is ~85% reception. Setter is ~40% set — and set efficiency is ~96% for almost everyone, so setters look strong. OH/MB/OPP have their own attack/block mix. Beta defaults.',
  },
  {
    abbreviation: 'SPI',
    name: 'Serve Pressure Index',
    what: "How much a server disrupts the opponent (0–100) — each serve is graded by the reception it forces (ace = full pressure, perfect pass = none), then averaged. Service errors don't count. See the Rating tab.",
    coachNote: 'Catches a server with few aces who still forces bad passes — dangerous without being flashy. Default pressure weights (beta) — tunable.',
  },
  {
    abbreviation: 'PCA',
    name: 'Point Creation Action',
    what: 'Credit for the players who create a point, not just the finisher — the kill (0.7), the set that fed it (0.2), the first touch that started it (0.1), plus aces and blocks (1.0). Summed per player. See the Rating tab.',
    coachNote: 'Our headline metric. Rewards the pass and set that set up the kill, like an assist in other sports. Default credit weights (beta) — tunable.',
  },
  {
    abbreviation: 'MTH',
    name: 'Matches',
    what: "Matches this player appears in, over their own team's total matches with stats this edition — e.g. 17/20 (85.0%) means 17 of the team's 20. The denominator is what decides Qualified.",
    coachNote: 'Not the same as TOT — a player can have many touches in few matches. A low fraction (e.g. 2/20) explains an Unqualified tag even if TOT looks fine.',
  },
  {
    abbreviation: 'SETS',
    name: 'Sets Played',
    what: "Sets this player was actually on court for, over their own team's total scouted sets this edition — e.g. 57/99 (57.6%). Finer-grained than MTH: a player subbed in for only a few sets across many matches still shows a low share here. Display-only — doesn't affect Qualified.",
    coachNote: "Undercounts liberos a little — a libero substituting in keeps the replaced player's jersey number in the rotation data, so the libero's own SETS/PTS run slightly low.",
  },
  {
    abbreviation: 'PTS',
    name: 'Points Played',
    what: "Rallies this player was actually on court for, over their own team's total scouted points this edition — e.g. 2745/3242 (84.7%). The finest participation grain: catches a player subbed in mid-set that SETS alone can't distinguish from a full-set starter. Display-only — doesn't affect Qualified.",
    coachNote: "Same libero caveat as SETS — treat a libero's PTS as a floor, not an exact count.",
  },
  {
    abbreviation: 'TOT',
    name: 'Total',
    what: 'How many actions this row is based on. Same header everywhere: skill touches on Leaderboard/Players, counted actions on PPS, graded serves on SPI, K+SET+1T+ACE+BLK on PCA.',
    coachNote: 'Small TOT means the number to the right can still swing. On efficiency tables, read Reli with it.',
  },
  {
    abbreviation: 'Adj',
    name: 'Adjusted Efficiency',
    what: "Bayesian-adjusted skill efficiency — what the leaderboard/Players ranking actually sorts by, not Eff. Players with fewer matches are pulled toward the league average so one lucky match doesn't jump the order. A secondary column: Eff is the real, recorded number; Adj exists so you can see WHY the row order sometimes doesn't match sorting Eff yourself.",
    coachNote: "Explains why the row order can occasionally look off vs. sorting the visible Eff column yourself — a low-TOT player's raw % may rank below a player with a lower raw % but far more matches. Shown muted/secondary on purpose: Eff is the number to trust, Adj is the mechanism.",
  },
  {
    abbreviation: 'Eff',
    name: 'Efficiency',
    what: 'Raw skill efficiency: (positives − errors) / total attempts, as actually recorded — never Bayesian-adjusted. Same number on Leaderboard, Players, and player detail, and matches a manual scout-sheet count.',
    coachNote: 'Read with Reli: a strong % on very few touches (Low reliability) can still swing a lot as more matches come in. Ranking order uses Adj (shown separately, muted); Eff itself is never adjusted.',
  },
  {
    abbreviation: 'Reli',
    name: 'Reliability',
    what: "How much data backs this player's row: high, med, or low, based on total touches. Not a second rating — sample-size trust in the ranking, not a different Eff value.",
    coachNote: 'High means enough touches to trust both the % and its position in the ranking. Low means the number can still swing a lot as more matches come in.',
  },
  {
    abbreviation: 'Qualified',
    name: 'Qualified',
    what: "Played at least 3 matches for this skill this edition. Different from Reli — Reli is confidence in the NUMBER, Qualified is whether a player belongs on the ranked board at all. A hot single match can still out-rank a full season even after Bayesian adjustment, so unqualified players are hidden from the default leaderboard, not deleted — switch to 'All' to see everyone, tagged Unqualified.",
    coachNote: "Same idea as an NBA shooting-percentage leaders list requiring a minimum games played, or MLB's batting-title plate-appearance minimum — a season-length participation floor, separate from and on top of sample-size adjustment.",
  },
  {
    abbreviation: 'Seq',
    name: 'Serve sequence',
    what: 'Which serve this is in the current service streak (1st, 2nd, 3rd, …). Colour gets stronger as the streak grows.',
    coachNote: 'Later serves matter more — the server is holding. 1st gold, 2nd orange, 3rd light green, 4th+ green (rare). Tones live in SERVE_SEQUENCE_TIERS.',
  },
];

const BY_ABBREVIATION = new Map(GLOSSARY.map((entry) => [entry.abbreviation, entry]));

/** The entry behind a metric header, if the glossary explains it. */
export function glossaryEntry(abbreviation: string): GlossaryEntry | undefined {
  return BY_ABBREVIATION.get(abbreviation);
}
