import type { Player, Position, Team } from "./options.js";
import type { Random } from "./random.js";

/** Most substitutions a team may make in one set. */
const SUBSTITUTION_LIMIT = 6;
/** The order of a 5-1 line-up, starting with the setter: each role faces its twin across the court. */
const LINEUP_ORDER: Position[] = ["setter", "outside", "middle", "opposite", "outside", "middle"];

/** One team's side of the court during a set: who stands in which zone, the libero and the bench. */
export class Court {
  /** Jerseys in zones 1 to 6 (index 0 is zone 1), the players of record without the libero. */
  readonly zones: number[];
  readonly libero: Player | null;
  private readonly byJersey: Map<number, Player>;
  private substitutions = 0;
  /** Starter who left → the player who came on for them; each such pair may swap back once. */
  private readonly replacedBy = new Map<number, number>();
  private readonly swappedBack = new Set<number>();
  /** Everyone who was on court in this set, for the players' table. */
  readonly entered = new Set<number>();

  constructor(
    readonly team: Team,
    zones: number[],
    libero: Player | null,
  ) {
    this.zones = [...zones];
    this.libero = libero;
    this.byJersey = new Map(team.players.map((p) => [p.jersey, p]));
    for (const jersey of zones) this.entered.add(jersey);
    // The libero plays every rally on receive, so a line-up with one has them on court at once.
    if (libero) this.entered.add(libero.jersey);
  }

  /** A line-up for a set: the usual starters (now and then one from the bench), setter in `setterZone`. */
  static lineUp(team: Team, setterZone: number, random: Random, shuffleStarters: boolean): Court {
    const pool = (position: Position) => team.players.filter((p) => p.position === position);
    // The chosen setter first, the other setters after in roster order.
    const setters = pool("setter").sort((a, b) => Number(b.jersey === team.startingSetter) - Number(a.jersey === team.startingSetter));
    const starters = new Map<Position, Player[]>(
      (["setter", "outside", "middle", "opposite"] as Position[]).map((position) => [
        position,
        (position === "setter" ? setters : pool(position)).slice(0, 2),
      ]),
    );
    if (shuffleStarters && random.chance(0.3)) {
      const position = random.pick<Position>(["outside", "middle", "opposite"]);
      const bench = pool(position).filter((p) => !starters.get(position)!.includes(p));
      if (bench.length > 0) {
        const list = starters.get(position)!;
        list[random.int(0, list.length - 1)] = random.pick(bench);
      }
    }
    const taken = new Map<Position, number>();
    const zones = new Array<number>(6);
    LINEUP_ORDER.forEach((position, offset) => {
      const index = taken.get(position) ?? 0;
      taken.set(position, index + 1);
      zones[(setterZone - 1 + offset) % 6] = starters.get(position)![index]!.jersey;
    });
    const liberos = pool("libero");
    const libero = liberos.length > 1 && random.chance(0.25) ? liberos[1]! : (liberos[0] ?? null);
    return new Court(team, zones, libero);
  }

  /** The same line-up again, before anyone was substituted: for replaying a set from its start. */
  fresh(): Court {
    return new Court(this.team, this.zones, this.libero);
  }

  player(jersey: number): Player {
    return this.byJersey.get(jersey)!;
  }

  private inZone(zone: number): Player {
    return this.player(this.zones[zone - 1]!);
  }

  get setter(): Player {
    return this.zones.map((j) => this.player(j)).find((p) => p.position === "setter")!;
  }

  setterZone(): number {
    return this.zones.indexOf(this.setter.jersey) + 1;
  }

  server(): Player {
    return this.inZone(1);
  }

  /** Side-out: everyone moves one zone on, the player in zone 2 goes back to serve. */
  rotate(): void {
    this.zones.push(this.zones.shift()!);
  }

  frontRow(): Player[] {
    return [4, 3, 2].map((zone) => this.inZone(zone));
  }

  /**
   * The back row as it plays: the libero stands in for the back-row middle, except for the middle
   * who serves, who stays on until the serve is lost.
   */
  backRow(serving: boolean): Player[] {
    return [5, 6, 1].map((zone) => {
      const player = this.inZone(zone);
      const serves = serving && zone === 1;
      if (this.libero && player.position === "middle" && !serves) return this.libero;
      return player;
    });
  }

  /** A substitution the rules allow now, or null: a starter off for a bench player of the same position, or the swap back. */
  pickSubstitution(random: Random): { out: number; in: number } | null {
    if (this.substitutions >= SUBSTITUTION_LIMIT) return null;
    const options: { out: number; in: number }[] = [];
    for (const [starter, sub] of this.replacedBy) {
      if (!this.swappedBack.has(starter) && this.zones.includes(sub)) options.push({ out: sub, in: starter });
    }
    const involved = new Set([...this.replacedBy.keys(), ...this.replacedBy.values()]);
    for (const jersey of this.zones) {
      const player = this.player(jersey);
      if (player.position === "setter" || involved.has(jersey)) continue;
      for (const bench of this.team.players) {
        if (bench.position === player.position && !this.zones.includes(bench.jersey) && !involved.has(bench.jersey)) {
          options.push({ out: jersey, in: bench.jersey });
        }
      }
    }
    return options.length === 0 ? null : random.pick(options);
  }

  substitute(change: { out: number; in: number }): void {
    const zone = this.zones.indexOf(change.out);
    this.zones[zone] = change.in;
    this.substitutions++;
    if (this.replacedBy.get(change.in) === change.out) this.swappedBack.add(change.in);
    else this.replacedBy.set(change.out, change.in);
    this.entered.add(change.in);
  }
}
