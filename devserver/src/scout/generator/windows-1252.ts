/**
 * Windows-1252, the code page DataVolley writes on western-European Windows. Node has no encoder
 * for it, and latin1 would silently mangle "€", "Š", "Ž", curly quotes and dashes.
 */

// Bytes 0x80–0x9F; the five holes (0x81, 0x8D, 0x8F, 0x90, 0x9D) have no character.
const HIGH_BLOCK = "€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008dŽ\u008f\u0090‘’“”•–—˜™š›œ\u009džŸ";
const HOLES = new Set([0x81, 0x8d, 0x8f, 0x90, 0x9d]);

const TO_BYTE = new Map<number, number>();
for (let byte = 0; byte < 0x100; byte++) {
  if (byte >= 0x80 && byte <= 0x9f) {
    if (!HOLES.has(byte)) TO_BYTE.set(HIGH_BLOCK.codePointAt(byte - 0x80)!, byte);
  } else {
    TO_BYTE.set(byte, byte);
  }
}

/** The first character of `text` that Windows-1252 cannot hold, or null when all fit. */
export function firstUnencodable(text: string): string | null {
  for (const char of text) {
    if (!TO_BYTE.has(char.codePointAt(0)!)) return char;
  }
  return null;
}

export function encodeWindows1252(text: string): Buffer {
  const bytes = Buffer.alloc(text.length);
  let length = 0;
  for (const char of text) {
    const byte = TO_BYTE.get(char.codePointAt(0)!);
    if (byte === undefined) throw new RangeError(`"${char}" cannot be written in Windows-1252`);
    bytes[length++] = byte;
  }
  return bytes.subarray(0, length);
}
