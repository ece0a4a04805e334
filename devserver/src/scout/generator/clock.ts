/** Scout clock times, held as seconds since the match day's midnight. */

const CLOCK = /^(\d{1,2})[.:](\d{2})(?:[.:](\d{2}))?$/;

/** Reads "HH.MM.SS", "HH:MM:SS" or "HH:MM"; null when the text is no time of day. */
export function readClock(text: string): number | null {
  const match = CLOCK.exec(text.trim());
  if (!match) return null;
  const [hours, minutes, seconds] = [match[1], match[2], match[3] ?? "0"].map(Number) as [number, number, number];
  if (hours > 23 || minutes > 59 || seconds > 59) return null;
  return hours * 3600 + minutes * 60 + seconds;
}

/** "HH.MM.SS" as DataVolley writes it; a match running past midnight wraps round. */
export function formatClock(seconds: number): string {
  const day = ((Math.floor(seconds) % 86400) + 86400) % 86400;
  const parts = [Math.floor(day / 3600), Math.floor((day % 3600) / 60), day % 60];
  return parts.map((part) => String(part).padStart(2, "0")).join(".");
}
