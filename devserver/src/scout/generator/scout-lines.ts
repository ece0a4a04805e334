import type { Side } from "../model.js";
import { formatClock } from "./clock.js";
import type { MatchSettings } from "./options.js";
import { endsRally } from "./tables.js";
import type { CourtView, GeneratedSet, Rally, Touch } from "./types.js";

const teamLetter = (side: Side) => (side === "home" ? "*" : "a");
const two = (n: number) => String(n).padStart(2, "0");

/** A touch in DataVolley's code, with unused places as "~" and the trailing ones left off. */
function touchCode(touch: Touch): string {
  const places = [
    `${teamLetter(touch.team)}${two(touch.jersey)}${touch.skill}${touch.tempo}${touch.evaluation}`,
    touch.combination ?? "~~",
    touch.target ?? "~",
    touch.fromZone ?? "~",
    touch.toZone ?? "~",
    touch.subzone ?? "~",
    touch.extra ?? "~",
    touch.blockers ?? "~",
    touch.special ?? "~",
  ];
  return places.join("").replace(/~+$/, "");
}

interface LineContext {
  clock: number;
  set: number;
  court: CourtView | null;
  setterZones: [number, number];
  pointPhase?: string;
  attackPhase?: string;
}

/** Writes the [3SCOUT] lines of a match: line-ups, touches, points, rotations, time-outs, substitutions. */
export class ScoutWriter {
  readonly lines: string[] = [];

  constructor(private readonly video: MatchSettings["video"]) {}

  private line(code: string, context: LineContext): void {
    const offset = this.video === null ? null : context.clock - this.video.startClock;
    const hasVideo = offset !== null && offset >= 0;
    const lineup = context.court ? [...context.court.home, ...context.court.away] : new Array<string>(12).fill("");
    this.lines.push(
      [
        code,
        context.pointPhase ?? "",
        context.attackPhase ?? "",
        "",
        "",
        "",
        "",
        formatClock(context.clock),
        context.set,
        context.setterZones[0],
        context.setterZones[1],
        hasVideo ? 1 : "",
        hasVideo ? offset : "",
        "",
        ...lineup,
      ].join(";") + ";",
    );
  }

  set(set: GeneratedSet): void {
    const court = set.lineup;
    const at = (setterZones: [number, number]) => ({ clock: set.startClock, set: set.number, court, setterZones });
    const setter = (side: Side) => (side === "home" ? court.home : court.away)[(side === "home" ? court.homeSetterZone : court.awaySetterZone) - 1]!;
    this.line(`*P${two(setter("home"))}>LUp`, at([0, 0]));
    this.line(`*z${court.homeSetterZone}>LUp`, at([court.homeSetterZone, 0]));
    this.line(`aP${two(setter("away"))}>LUp`, at([court.homeSetterZone, 0]));
    this.line(`az${court.awaySetterZone}>LUp`, at([court.homeSetterZone, court.awaySetterZone]));

    let last = court;
    for (const event of set.events) {
      const context = { clock: event.clock, set: set.number, court: event.court, setterZones: zones(event.court) };
      switch (event.kind) {
        case "rally":
          this.rally(event.rally, { ...context, clock: event.rally.touches[0]!.clock });
          this.line(`${teamLetter(event.rally.winner)}p${two(event.score[0])}:${two(event.score[1])}`, context);
          break;
        case "rotation":
          this.line(`${teamLetter(event.team)}z${event.team === "home" ? event.court.homeSetterZone : event.court.awaySetterZone}`, context);
          break;
        case "timeout":
          this.line(`${teamLetter(event.team)}T`, context);
          break;
        case "substitution":
          this.line(`${teamLetter(event.team)}c${two(event.out)}:${two(event.in)}`, context);
          break;
      }
      last = event.court;
    }
    // The set's closing line carries the next set's number, as the scouting program writes it.
    this.line(`**${set.number}set`, { clock: set.endClock, set: Math.min(set.number + 1, 5), court: null, setterZones: zones(last) });
  }

  /**
   * The touches of a rally. The touches that decide it get the point phase ("s" side-out, "p" break
   * point), and a side whose part in the ending was not scouted gets a team code "$$&" for it.
   */
  private rally(rally: Rally, context: LineContext): void {
    const pointPhase = rally.winner === rally.serving ? "p" : "s";
    const loser = rally.winner === "home" ? "away" : "home";
    const decides = (touch: Touch) => endsRally(touch.skill, touch.evaluation) === (touch.team === rally.winner ? "wins" : "loses");
    for (const touch of rally.touches) {
      this.line(touchCode(touch), {
        ...context,
        clock: touch.clock,
        pointPhase: decides(touch) ? pointPhase : undefined,
        attackPhase: touch.attackPhase,
      });
    }
    const end = { ...context, clock: rally.touches.at(-1)!.clock, pointPhase };
    if (!rally.touches.some((t) => t.team === rally.winner && decides(t))) this.line(`${teamLetter(rally.winner)}$$&H#`, end);
    if (!rally.touches.some((t) => t.team === loser && decides(t))) this.line(`${teamLetter(loser)}$$&H=`, end);
  }
}

function zones(court: CourtView): [number, number] {
  return [court.homeSetterZone, court.awaySetterZone];
}
