function partSeconds(part: string | undefined): number {
  if (part === undefined) return 0;
  const value = Number(part.trim());
  return Number.isFinite(value) ? value : 0;
}

/**
 * Reads a scout clock time ("h.m.s", "m:s", or plain seconds) as seconds.
 * Scout files write the clock with dots or colons alike.
 */
export function scoutTimeToSeconds(timestamp: string | null | undefined): number {
  let text = timestamp?.trim() ?? '';
  if (text === '') return 0;
  const negative = text.startsWith('-');
  if (negative) text = text.slice(1);
  const parts = text.replaceAll(':', '.').split('.');
  let seconds: number;
  if (parts.length === 3) seconds = partSeconds(parts[0]) * 3600 + partSeconds(parts[1]) * 60 + partSeconds(parts[2]);
  else if (parts.length === 2) seconds = partSeconds(parts[0]) * 60 + partSeconds(parts[1]);
  else {
    const whole = Number(text);
    seconds = text !== '' && Number.isFinite(whole) ? whole : 0;
  }
  // Never -0: callers compare and print the result.
  return negative && seconds !== 0 ? -seconds : seconds;
}
