import { describe, expect, it } from 'vitest';
import { GLOSSARY, GLOSSARY_INTRO, glossaryEntry } from './glossary';

describe('metric glossary', () => {
  it('lists its abbreviations in order, each once', () => {
    expect(GLOSSARY.map((entry) => entry.abbreviation)).toEqual([
      'SO%', 'FBSO%', 'BP%', 'REI', 'RA', 'TA', 'SDE', 'Z1–Z6', 'Heatmap', 'PLI', 'PPS', 'SPI', 'PCA',
      'MTH', 'SETS', 'PTS', 'TOT', 'Adj', 'Eff', 'Reli', 'Qualified', 'Seq',
    ]);
    expect(GLOSSARY.every((entry) => entry.name && entry.what && entry.coachNote)).toBe(true);
  });

  it('keeps the typographic dashes, arrows and approximations', () => {
    expect(glossaryEntry('SO%')).toEqual({
      abbreviation: 'SO%',
      name: 'Side-Out %',
      what: 'When your team is receiving serve, how often it wins the rally.',
      coachNote: 'Measures your reception → attack strength. Elite ≈ 65%+.',
    });
    expect(glossaryEntry('Z1–Z6')?.name).toBe('Setter zone');
    expect(glossaryEntry('Eff')?.what).toBe(
      'Raw skill efficiency: (positives − errors) / total attempts, as actually recorded — never Bayesian-adjusted. Same number on Leaderboard, Players, and player detail, and matches a manual scout-sheet count.',
    );
    expect(glossaryEntry('PLI')?.coachNote).toBe(
      "Powers the 'High-leverage points (clutch)' split in Situations — your win% when it matters most.",
    );
    expect(glossaryEntry('Seq')?.coachNote).toBe(
      'Later serves matter more — the server is holding. 1st gold, 2nd orange, 3rd light green, 4th+ green (rare). Tones live in SERVE_SEQUENCE_TIERS.',
    );
  });

  it('has the guide intro and no entry for an unknown header', () => {
    expect(GLOSSARY_INTRO).toBe('Plain-language guide to every metric in these tabs.');
    expect(glossaryEntry('XYZ')).toBeUndefined();
  });
});
