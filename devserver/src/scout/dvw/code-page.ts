import { decodeWindows1252 } from "./windows-1252.js";

/**
 * Picks the single-byte code page a scout file was saved in. DataVolley writes the Windows code page
 * of the scouting computer and records nothing about it, so the choice is made by how plausible the
 * decoded text looks: names and places are words made of letters, so a code page that turns bytes
 * inside words into symbols or control characters, or mixes alphabets no language mixes, is wrong.
 */

/** In order of preference when two read equally well: most scout files come from Western Europe. */
const CANDIDATES = ["windows-1252", "windows-1250", "iso-8859-2", "windows-1251"] as const;

/** Letters a code page can produce that hardly ever occur in names, places or competitions. */
const RARE_LETTERS = new Set([..."ðÐþÞÿŸªºµƒĺĹŕŔ"]);

/**
 * Western letters that no Central European alphabet has. Seeing them next to letters such as
 * "š" or "ž" is the mark of Central European text read with the Western code page.
 */
const WESTERN_ONLY_LETTERS = new Set([..."àÀãÃåÅæÆèÈêÊìÌïÏñÑòÒõÕøØùÙûÛÿ"]);

const LETTER = /\p{L}/u;
const UPPER = /\p{Lu}/u;
const LOWER = /\p{Ll}/u;
const CYRILLIC = /\p{Script=Cyrillic}/u;
const ASCII_LETTER = /[A-Za-z]/;

function isLatinExtendedA(ch: string): boolean {
  const code = ch.codePointAt(0)!;
  return code >= 0x100 && code <= 0x17f && ch !== "Œ" && ch !== "œ";
}

/** Higher is more plausible. Only characters outside ASCII count: ASCII reads the same in every candidate. */
export function plausibility(text: string): number {
  let score = 0;
  let westernOnly = 0;
  let centralEuropean = 0;
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    if (code < 0x80) continue;
    const ch = text[i]!;
    const before = text[i - 1] ?? "";
    const after = text[i + 1] ?? "";
    if (code <= 0x9f || code === 0xfffd) {
      // Bytes the code page leaves undefined: real text never needs them.
      score -= 10;
    } else if (LETTER.test(ch)) {
      score += RARE_LETTERS.has(ch) ? 0 : 1;
      if (UPPER.test(ch) && LOWER.test(before)) score -= 3;
      if (CYRILLIC.test(ch) && (ASCII_LETTER.test(before) || ASCII_LETTER.test(after))) score -= 4;
      if (WESTERN_ONLY_LETTERS.has(ch)) westernOnly++;
      else if (isLatinExtendedA(ch)) centralEuropean++;
    } else if (LETTER.test(before) || LETTER.test(after)) {
      score -= 5;
    }
  }
  return score - 2 * Math.min(westernOnly, centralEuropean);
}

export function decodeLegacy(bytes: Uint8Array): { text: string; encoding: string } {
  let best: { text: string; encoding: string; score: number } | null = null;
  for (const encoding of CANDIDATES) {
    const text = encoding === "windows-1252" ? decodeWindows1252(bytes) : new TextDecoder(encoding).decode(bytes);
    const score = plausibility(text);
    if (best === null || score > best.score) best = { text, encoding, score };
  }
  return { text: best!.text, encoding: best!.encoding };
}
