import { createHash } from "node:crypto";

export const ROSTER_POSITIONS = ["Setter", "Opposite", "Outside Hitter", "Middle Blocker", "Libero"] as const;
export type RosterPosition = (typeof ROSTER_POSITIONS)[number];

export interface DemoRosterPlayer {
  jersey: number;
  firstName: string;
  lastName: string;
  position: RosterPosition;
  captain: boolean;
  /** A demo account playing under this number (its `local` name). */
  account?: string;
}

/** Demo accounts who play: they keep the number their membership names. */
export interface RosterAccount {
  local: string;
  first: string;
  last: string;
  team: string;
  edition: string;
  number: number;
  position: RosterPosition;
}

// A squad of fourteen in this shape; the previous season keeps the first twelve and had two others.
const SHAPE: RosterPosition[] = [
  "Setter", "Outside Hitter", "Outside Hitter", "Middle Blocker", "Middle Blocker", "Opposite", "Libero",
  "Outside Hitter", "Middle Blocker", "Setter", "Libero", "Outside Hitter", "Opposite", "Middle Blocker",
];
const CAPTAIN_SLOT = 1;

const FIRST_NAMES = [
  "Alessia", "Beatrice", "Camilla", "Chiara", "Elisa", "Federica", "Francesca", "Gaia", "Giorgia", "Ilaria",
  "Lucia", "Martina", "Noemi", "Sofia", "Valentina", "Vittoria", "Caterina", "Cecilia", "Greta", "Ludovica",
  "Marta", "Nicole", "Rebecca", "Serena", "Silvia", "Benedetta", "Arianna", "Eleonora", "Margherita", "Matilde",
  "Bianca", "Emma", "Giada", "Letizia", "Miriam", "Rachele", "Agnese", "Asia", "Carlotta", "Desirée",
];
const LAST_NAMES = [
  "Bellò", "Cantù", "Fabbri", "Lombardi", "Mancini", "Negri", "Orsini", "Pellegrini", "Riva", "Santoro",
  "Testa", "Vitale", "Zanetti", "Barbieri", "Caruso", "Colombo", "De Luca", "Ferri", "Gentile", "Leone",
  "Marchetti", "Palumbo", "Rinaldi", "Sala", "Serra", "Villa", "Zanella", "Nicolò", "Tonà", "D'Angelo",
  "Benassi", "Cattaneo", "Donà", "Esposito", "Fumagalli", "Guerra", "Longhi", "Messina", "Parisi", "Sartori", "Zanè",
];

function rank(key: string): string {
  return createHash("sha256").update(`rallyscope-roster:${key}`).digest("hex");
}

/**
 * A team's squad for an edition, the same on every reset. Names come from fixed lists by a running
 * index, so no two players of the league share a name; numbers are a fixed shuffle of 1 to 24.
 */
export function demoRoster(teamIndex: number, teamSlug: string, edition: string, previous: boolean, accounts: RosterAccount[]): DemoRosterPlayer[] {
  const own = accounts.filter((account) => account.team === teamSlug && account.edition === edition);
  const numbers = Array.from({ length: 24 }, (_, i) => ({ n: i + 1, rank: rank(`${teamSlug}:${i + 1}`) }))
    .filter(({ n }) => !own.some((account) => account.number === n))
    .sort((a, b) => a.rank.localeCompare(b.rank))
    .map(({ n }) => n);
  const base = teamIndex * 16;
  const person = (index: number) => ({
    firstName: FIRST_NAMES[index % FIRST_NAMES.length]!,
    lastName: LAST_NAMES[index % LAST_NAMES.length]!,
  });

  const slots = SHAPE.map((position, slot) => ({ slot, position, index: previous && slot >= 12 ? base + slot + 2 : base + slot }));
  const players: DemoRosterPlayer[] = slots.map(({ slot, position, index }) => ({
    jersey: numbers[slot]!,
    ...person(index),
    position,
    captain: slot === CAPTAIN_SLOT,
  }));
  // An account takes over the first slot of its position that is not the captain's.
  for (const account of own) {
    const slot = players.findIndex((player, i) => i !== CAPTAIN_SLOT && player.position === account.position && player.account === undefined);
    players[slot] = {
      jersey: account.number,
      firstName: account.first,
      lastName: account.last,
      position: account.position,
      captain: false,
      account: account.local,
    };
  }
  return players.sort((a, b) => a.jersey - b.jersey);
}
