import { field, numberIn, splitFields, wholeNumber } from "./fields.js";

/**
 * The fields of a [3SCOUT] line around its code: 1 code, 2–7 attack phase and court coordinates
 * (not kept), 8 scout clock, 9 set, 10–11 setter zones home/away, 12 video file, 13 video second,
 * 15–20 home jerseys in zones 1–6, 21–26 away jerseys in zones 1–6.
 */
export interface ScoutLine {
  code: string;
  /** "HH.MM.SS" as written, "" when missing. */
  clock: string;
  set_number: number | null;
  home_setter_zone: number | null;
  away_setter_zone: number | null;
  video_seconds: number | null;
  home_lineup: number[];
  away_lineup: number[];
}

/** Six jerseys for zones 1 to 6, or none when any of them is missing. */
function lineup(fields: string[], from: number): number[] {
  const jerseys = [0, 1, 2, 3, 4, 5].map((offset) => wholeNumber(field(fields, from + offset)));
  return jerseys.every((jersey): jersey is number => jersey !== null) ? jerseys : [];
}

function seconds(text: string | null): number | null {
  if (text === null || !/^\d+(\.\d+)?$/.test(text)) return null;
  return Number(text);
}

export function readScoutLine(text: string): ScoutLine {
  const fields = splitFields(text);
  return {
    code: fields[0] ?? "",
    clock: field(fields, 8) ?? "",
    set_number: numberIn(field(fields, 9), 1, 5),
    home_setter_zone: numberIn(field(fields, 10), 1, 6),
    away_setter_zone: numberIn(field(fields, 11), 1, 6),
    video_seconds: seconds(field(fields, 13)),
    home_lineup: lineup(fields, 15),
    away_lineup: lineup(fields, 21),
  };
}
