import { decodeWindows1252 } from "./windows-1252.js";

/**
 * Undoes double-encoded UTF-8 ("KÃ¤stner" for "Kästner"): tools that re-save DataVolley files
 * sometimes read UTF-8 as Windows-1252 or Latin-1 and write it out again as UTF-8. Only runs that
 * turn back into valid UTF-8 are replaced, so text that is correct as it stands is never touched.
 */

/** Each character back to its byte, whether the text went through Windows-1252 or plain Latin-1. */
const BYTE_OF = (() => {
  const table = new Map<string, number>();
  for (let byte = 0; byte < 256; byte++) table.set(String.fromCharCode(byte), byte);
  const windows1252 = decodeWindows1252(Uint8Array.from({ length: 256 }, (_, i) => i));
  [...windows1252].forEach((ch, byte) => table.set(ch, byte));
  return table;
})();

/** A UTF-8 lead byte followed by continuation bytes, each as Windows-1252 or Latin-1 shows it. */
const SUSPECT_RUN =
  /[\u00c2-\u00f4][\u0080-\u00bf\u0152\u0153\u0160\u0161\u0178\u017d\u017e\u0192\u02c6\u02dc\u2013\u2014\u2018-\u201e\u2020-\u2022\u2026\u2030\u2039\u203a\u20ac\u2122]+/g;

const strictUtf8 = new TextDecoder("utf-8", { fatal: true });

function repairRun(run: string): string {
  const bytes: number[] = [];
  for (const ch of run) {
    const byte = BYTE_OF.get(ch);
    if (byte === undefined) return run;
    bytes.push(byte);
  }
  try {
    return strictUtf8.decode(Uint8Array.from(bytes));
  } catch {
    return run;
  }
}

export function repairDoubleEncoding(text: string): string {
  return text.replace(SUSPECT_RUN, repairRun);
}
