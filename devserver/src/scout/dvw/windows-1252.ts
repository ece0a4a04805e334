/**
 * Windows-1252 as the Encoding Standard defines it. Node's own decoder for this label reads bytes
 * 0x80–0x9F as C1 control characters (plain Latin-1), which would lose "€", "Š", "Œ", the curly
 * quotes and the dashes that scout files written on Windows hold in that range.
 */

const BYTES_80_TO_9F = [
  "€", "\u0081", "‚", "ƒ", "„", "…", "†", "‡", "ˆ", "‰", "Š", "‹", "Œ", "\u008d", "Ž", "\u008f",
  "\u0090", "‘", "’", "“", "”", "•", "–", "—", "˜", "™", "š", "›", "œ", "\u009d", "ž", "Ÿ",
];

export function decodeWindows1252(bytes: Uint8Array): string {
  return new TextDecoder("windows-1252")
    .decode(bytes)
    .replace(/[\u0080-\u009f]/g, (ch) => BYTES_80_TO_9F[ch.charCodeAt(0) - 0x80]!);
}
