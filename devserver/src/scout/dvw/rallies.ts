import type { AttackEndPoints, ParsedAction, ParsedPoint, ParseIssue, Side } from "../model.js";
import { decodeScoutCode, type PointCode, type TouchCode } from "./codes.js";
import { readScoutLine, type ScoutLine } from "./scout-line.js";
import type { NumberedLine } from "./sections.js";

interface TouchAt {
  touch: TouchCode;
  no: number;
  text: string;
  line: ScoutLine;
}

/** What has been read since the last point code; the next point code closes it into a rally. */
interface OpenRally {
  touches: TouchAt[];
  timeouts: ParsedPoint["timeouts"];
  substitutions: ParsedPoint["substitutions"];
  lineup_updates: ParsedPoint["lineup_updates"];
}

const other = (team: Side): Side => (team === "home" ? "away" : "home");

function openRally(): OpenRally {
  return { touches: [], timeouts: [], substitutions: [], lineup_updates: [] };
}

function setterNumber(lineup: number[], zone: number | null): number | null {
  return zone === null ? null : (lineup[zone - 1] ?? null);
}

/**
 * Who served: the team of the rally's serve; without a serve, the opponent of a receiving team,
 * else the winner of the set's previous rally (the winner serves next), else the rally's winner.
 */
function servingTeam(touches: TouchAt[], previousWinner: Side | null, winner: Side): Side {
  const serve = touches.find(({ touch }) => touch.skill === "service");
  if (serve) return serve.touch.team;
  const reception = touches.find(({ touch }) => touch.skill === "reception");
  if (reception) return other(reception.touch.team);
  return previousWinner ?? winner;
}

interface RallyPlace {
  set_number: number;
  point_index: number;
  serving_team: Side;
}

/**
 * The rally a point code closes. Its first touch's line tells how the teams stood when it was
 * played (the point line may already show the next rotation); the point line tells when it was
 * scored. A rally without touches has only the point line. Touch numbers continue from the touches of the rallies before.
 */
function closeRally(
  open: OpenRally,
  point: PointCode,
  pointLine: ScoutLine,
  place: RallyPlace,
  touchesBefore: number,
): ParsedPoint {
  const rallyLine = open.touches[0]?.line ?? pointLine;
  const actions: ParsedAction[] = open.touches.map(({ touch, no, line }, index) => ({
    line: no,
    code: line.code,
    team: touch.team,
    player_number: touch.player_number,
    skill: touch.skill,
    skill_type: touch.skill_type,
    result_action: touch.result_action,
    phase: touch.team === place.serving_team ? "BP" : "SO",
    details: touch.details,
    local_timestamp: line.clock,
    video_seconds: line.video_seconds,
    action_index: index,
    parser_id: String(touchesBefore + index + 1),
  }));
  return {
    ...place,
    home_score: point.home,
    away_score: point.away,
    rally_winner: point.team,
    rotation: {
      home_setter_number: setterNumber(rallyLine.home_lineup, rallyLine.home_setter_zone),
      home_setter_zone: rallyLine.home_setter_zone,
      away_setter_number: setterNumber(rallyLine.away_lineup, rallyLine.away_setter_zone),
      away_setter_zone: rallyLine.away_setter_zone,
    },
    home_lineup: rallyLine.home_lineup,
    away_lineup: rallyLine.away_lineup,
    timeouts: open.timeouts,
    substitutions: open.substitutions,
    lineup_updates: open.lineup_updates,
    // The point line is keyed when the rally is over: its clock is when the score changed, which
    // is what a scoreboard over the video must follow (the serve's clock would show the result
    // before the rally is played).
    local_timestamp: pointLine.clock || rallyLine.clock,
    video_seconds: pointLine.clock ? pointLine.video_seconds : rallyLine.video_seconds,
    actions,
  };
}

/**
 * Turns the [3SCOUT] lines into rallies. Touches, time-outs, substitutions and line-up entries
 * gather until a point code closes the rally they belong to. Lines that cannot be read are reported
 * and skipped; touches that never reach a point code (a set or the file ends first, or a new serve
 * starts) are reported and left out, so every rally is one that the file scored.
 */
export function assembleRallies(lines: NumberedLine[], attackEndPoints: AttackEndPoints, issues: ParseIssue[]): ParsedPoint[] {
  const points: ParsedPoint[] = [];
  const pointsInSet = new Map<number, number>();
  let open = openRally();
  let currentSet = 1;
  let previousWinner: Side | null = null;
  let touchCount = 0;

  const dropTouches = (reason: string) => {
    const [first] = open.touches;
    if (first) {
      const count = open.touches.length;
      const subject = count === 1 ? "This touch has" : `These ${count} touches have`;
      issues.push({ line: first.no, message: `${subject} no point code ${reason}; left out`, text: first.text });
    }
    open.touches = [];
  };

  for (const { no, text } of lines) {
    if (text.trim() === "") continue;
    const line = readScoutLine(text);
    const code = decodeScoutCode(line.code, attackEndPoints);
    switch (code.kind) {
      case "invalid":
        issues.push({ line: no, message: code.message, text });
        break;
      case "ignored":
        break;
      case "touch":
        if (code.skill === "service" && open.touches.length > 0) {
          dropTouches("before the next serve");
        }
        open.touches.push({ touch: code, no, text, line });
        break;
      case "timeout":
        open.timeouts.push({ team: code.team, local_timestamp: line.clock });
        break;
      case "substitution":
        open.substitutions.push({
          team: code.team,
          sub_out: code.sub_out,
          sub_in: code.sub_in,
          local_timestamp: line.clock,
        });
        break;
      case "setter":
      case "setter-zone": {
        // A line-up entry or a change of setter is where the scout anchors clock to video.
        if (code.kind === "setter-zone" && !code.lineup) break;
        if (line.clock === "" && line.video_seconds === null) break;
        const last = open.lineup_updates.at(-1);
        if (last?.local_timestamp !== line.clock || last.video_offset_seconds !== line.video_seconds) {
          open.lineup_updates.push({ local_timestamp: line.clock, video_offset_seconds: line.video_seconds });
        }
        break;
      }
      case "set-end":
        dropTouches("before the end of the set");
        currentSet = code.set_number + 1;
        previousWinner = null;
        break;
      case "point": {
        const setNumber = line.set_number ?? currentSet;
        if (setNumber !== currentSet) {
          currentSet = setNumber;
          previousWinner = null;
        }
        const pointIndex = pointsInSet.get(setNumber) ?? 0;
        pointsInSet.set(setNumber, pointIndex + 1);
        const place = {
          set_number: setNumber,
          point_index: pointIndex,
          serving_team: servingTeam(open.touches, previousWinner, code.team),
        };
        points.push(closeRally(open, code, line, place, touchCount));
        touchCount += open.touches.length;
        previousWinner = code.team;
        open = openRally();
        break;
      }
    }
  }
  dropTouches("before the file ends");
  return points;
}
