/**
 * Dates in scout files follow the scouting computer's locale: month first, day first or year first,
 * with "/", "." or "-" between the parts. Whether "03/01/2019" is March or January cannot be told
 * from the date alone, so the other dates of the same file (which share the locale) settle it when
 * one of them is unambiguous; otherwise month first, DataVolley's own layout, is assumed.
 */

export type DayOrder = "day-first" | "month-first";

interface DateParts {
  first: number;
  second: number;
  year: number;
  yearFirst: boolean;
}

const DATE = /^(\d{1,4})[/.-](\d{1,2})[/.-](\d{1,4})(?:\s|$)/;

function splitDate(text: string): DateParts | null {
  const match = DATE.exec(text.trim());
  if (!match) return null;
  const [a, b, c] = [match[1]!, match[2]!, match[3]!];
  if (a.length === 4) return { first: Number(b), second: Number(c), year: Number(a), yearFirst: true };
  if (c.length !== 2 && c.length !== 4) return null;
  // Two-digit years: DataVolley dates are from the 1990s on.
  const year = c.length === 2 ? 2000 + Number(c) - (Number(c) >= 90 ? 100 : 0) : Number(c);
  return { first: Number(a), second: Number(b), year, yearFirst: false };
}

function isValidDay(year: number, month: number, day: number): boolean {
  if (month < 1 || month > 12 || day < 1) return false;
  return day <= new Date(Date.UTC(year, month, 0)).getUTCDate();
}

/** The order an unambiguous date reveals, or null. */
export function dayOrderOf(text: string | null): DayOrder | null {
  const parts = text === null ? null : splitDate(text);
  if (!parts || parts.yearFirst) return null;
  if (parts.first > 12 && parts.second <= 12) return "day-first";
  if (parts.second > 12 && parts.first <= 12) return "month-first";
  return null;
}

function pad(value: number, width: number): string {
  return String(value).padStart(width, "0");
}

/** "YYYY-MM-DD", or null when the text is not a real date. */
export function readDate(text: string | null, order: DayOrder | null): string | null {
  const parts = text === null ? null : splitDate(text);
  if (!parts) return null;
  const dayFirst = parts.yearFirst ? false : (dayOrderOf(text) ?? order) === "day-first";
  const [month, day] = dayFirst ? [parts.second, parts.first] : [parts.first, parts.second];
  if (parts.year < 1900 || !isValidDay(parts.year, month, day)) return null;
  return `${pad(parts.year, 4)}-${pad(month, 2)}-${pad(day, 2)}`;
}

/** "HH.MM.SS" (or with colons, seconds optional) as "HH:MM:SS"; null when it is not a time of day. */
export function readTimeOfDay(text: string | null): string | null {
  const match = text === null ? null : /^(\d{1,2})[.:](\d{1,2})(?:[.:](\d{1,2}))?$/.exec(text.trim());
  if (!match) return null;
  const [hours, minutes, seconds] = [Number(match[1]), Number(match[2]), Number(match[3] ?? "0")];
  if (hours > 23 || minutes > 59 || seconds > 59) return null;
  return `${pad(hours, 2)}:${pad(minutes, 2)}:${pad(seconds, 2)}`;
}
