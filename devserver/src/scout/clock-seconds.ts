/** Seconds of a scout clock "HH.MM.SS" (or with colons), null when it does not read. */
export function clockSeconds(text: string): number | null {
  const match = /^(\d{1,2})[.:](\d{2})[.:](\d{2})$/.exec(text.trim());
  if (!match) return null;
  return Number(match[1]) * 3600 + Number(match[2]) * 60 + Number(match[3]);
}
