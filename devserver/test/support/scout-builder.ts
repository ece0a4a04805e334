import type {
  HitType,
  ParsedAction,
  ParsedPoint,
  ParsedScout,
  ScoutHeader,
  ScoutPlayer,
  ScoutSetSummary,
  Side,
} from "../../src/scout/model.js";
import { EVALUATION_BY_SYMBOL, SKILL_BY_LETTER, SKILL_TYPE_BY_LETTER } from "../../src/scout/dvw/notation.js";

export interface RallyOptions {
  serve: Side;
  winner: Side;
  timeouts?: Side[];
  substitutions?: { team: Side; out: number; in: number }[];
}

/**
 * Builds a parsed scout file rally by rally. A touch reads "<side><jersey> <skill><tempo><result>"
 * followed by optional words: "z4>1" start and end zone ("z>1", "z4>" for one of them; "z4>c3"
 * ends in cone 3), "b2" blockers, "hole" a hole block, "c:X5" attack combination, "k:K1" setter
 * call, "h:T" hit type. For example "a14 AH# z4>1 b2 c:X5" is the away number 14 attacking high
 * from zone 4 to zone 1 for a kill.
 * Phases, touch order, scores and clocks follow from the rallies.
 */
export class ScoutBuilder {
  private readonly points: ParsedPoint[] = [];
  private readonly summaries: ScoutSetSummary[] = [];
  private readonly players: ScoutPlayer[] = [];
  private setNumber = 1;
  private score: [number, number] = [0, 0];
  private clock = 20 * 3600;
  private parserId = 0;
  private readonly lineups: Record<Side, { jerseys: number[]; setter: number }> = {
    home: { jerseys: [1, 2, 3, 4, 5, 6], setter: 1 },
    away: { jerseys: [11, 12, 13, 14, 15, 16], setter: 11 },
  };

  constructor(private readonly header: Partial<ScoutHeader> = {}) {}

  /** Jerseys in zones 1–6 and which of them is the setter, from the next rally on. */
  lineup(side: Side, jerseys: number[], setter: number): this {
    this.lineups[side] = { jerseys, setter };
    return this;
  }

  player(team: Side, number: number, first: string, last: string): this {
    this.players.push({
      team,
      number,
      first_name: first,
      last_name: last,
      special_role: null,
      starting_zones: [],
      external_id: null,
    });
    return this;
  }

  /** Starts the next set from 0:0. */
  nextSet(): this {
    this.setNumber++;
    this.score = [0, 0];
    this.clock += 180;
    return this;
  }

  /** The file's own summary of a set, as [3SET] states it. */
  summary(summary: Partial<ScoutSetSummary> & { set_number: number }): this {
    this.summaries.push({ played: true, partials: [], score: null, duration_minutes: null, ...summary });
    return this;
  }

  rally(options: RallyOptions, ...touches: string[]): this {
    this.score[options.winner === "home" ? 0 : 1]++;
    this.clock += 30;
    const stamp = clockText(this.clock);
    const actions = touches.map((touch, index) => this.touch(touch, index, options.serve, stamp));
    const home = this.lineups.home;
    const away = this.lineups.away;
    this.points.push({
      set_number: this.setNumber,
      point_index: this.points.filter((point) => point.set_number === this.setNumber).length,
      home_score: this.score[0],
      away_score: this.score[1],
      serving_team: options.serve,
      rally_winner: options.winner,
      rotation: {
        home_setter_number: home.setter,
        home_setter_zone: home.jerseys.indexOf(home.setter) + 1,
        away_setter_number: away.setter,
        away_setter_zone: away.jerseys.indexOf(away.setter) + 1,
      },
      home_lineup: [...home.jerseys],
      away_lineup: [...away.jerseys],
      timeouts: (options.timeouts ?? []).map((team) => ({ team, local_timestamp: stamp })),
      substitutions: (options.substitutions ?? []).map((sub) => ({
        team: sub.team,
        sub_out: sub.out,
        sub_in: sub.in,
        local_timestamp: stamp,
      })),
      lineup_updates: [],
      local_timestamp: stamp,
      video_seconds: this.clock - 20 * 3600,
      actions,
    });
    return this;
  }

  /** Rallies without scouted touches, one per letter: "h" home wins, "a" away wins; the winner serves next. */
  fill(winners: string): this {
    let serve: Side = this.points[this.points.length - 1]?.rally_winner ?? "home";
    for (const letter of winners) {
      const winner: Side = letter === "h" ? "home" : "away";
      this.rally({ serve, winner });
      serve = winner;
    }
    return this;
  }

  build(): ParsedScout {
    return {
      encoding: "windows-1252",
      header: {
        match_date: "2025-11-08",
        match_time: "20:30:00",
        season: "2025/2026",
        competition: "Lega Nazionale",
        phase: "Regular season",
        home: { code: "AUR", name: "Volley Aurora Milano", coach: null, assistant: null },
        away: { code: "1441", name: "Pallavolo Lago Como", coach: null, assistant: null },
        referees: "Bianchi - Verdi",
        city: "Milano",
        venue: "PalaAurora",
        scouted_by: "Chiara Marino",
        attack_end_points: "zones",
        generator: { name: "Chiara Marino", day: null },
        last_change: { name: null, day: null },
        ...this.header,
      },
      players: this.players,
      attack_combinations: [],
      setter_calls: [],
      set_summaries: this.summaries,
      video_files: [],
      points: this.points,
      issues: [],
    };
  }

  private touch(text: string, index: number, serving: Side, stamp: string): ParsedAction {
    const match = /^([ha])(\d+)\s+([SREABDF])([HMQTUNO])?([#+!\-/=])(.*)$/.exec(text.trim());
    if (!match) throw new Error(`touch not understood: ${text}`);
    const [, sideLetter, jersey, skillLetter, tempoLetter, resultSymbol, rest] = match;
    const team: Side = sideLetter === "h" ? "home" : "away";
    const action: ParsedAction = {
      line: this.parserId + 1,
      code: text.trim(),
      team,
      player_number: Number(jersey),
      skill: SKILL_BY_LETTER[skillLetter!]!,
      skill_type: SKILL_TYPE_BY_LETTER[tempoLetter ?? "H"]!,
      result_action: EVALUATION_BY_SYMBOL[resultSymbol!]!,
      phase: team === serving ? "BP" : "SO",
      details: {
        from_zone: null,
        to_zone: null,
        to_cone: null,
        subzone: null,
        num_blockers: null,
        hole_block: false,
        attack_combination: null,
        setter_call: null,
        set_type: null,
        hit_type: null,
      },
      local_timestamp: stamp,
      video_seconds: this.clock - 20 * 3600,
      action_index: index,
      parser_id: String(++this.parserId),
    };
    for (const word of rest!.trim().split(/\s+/).filter(Boolean)) {
      const zones = /^z(\d)?>(c)?(\d)?$/.exec(word);
      if (zones) {
        const end = zones[3] ? Number(zones[3]) : null;
        action.details.from_zone = zones[1] ? Number(zones[1]) : null;
        action.details[zones[2] ? "to_cone" : "to_zone"] = end;
      } else if (/^b[0-3]$/.test(word)) {
        action.details.num_blockers = Number(word.slice(1));
      } else if (word === "hole") {
        action.details.hole_block = true;
      } else if (word.startsWith("c:")) {
        action.details.attack_combination = word.slice(2);
      } else if (word.startsWith("k:")) {
        action.details.setter_call = word.slice(2);
      } else if (word.startsWith("h:")) {
        action.details.hit_type = word.slice(2) as HitType;
      } else {
        throw new Error(`touch detail not understood: ${word} in ${text}`);
      }
    }
    return action;
  }
}

function clockText(seconds: number): string {
  const part = (n: number) => String(n).padStart(2, "0");
  return `${part(Math.floor(seconds / 3600))}.${part(Math.floor(seconds / 60) % 60)}.${part(seconds % 60)}`;
}
