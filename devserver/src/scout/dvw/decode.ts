import { decodeLegacy } from "./code-page.js";
import { repairDoubleEncoding } from "./mojibake.js";

export interface DecodedText {
  text: string;
  /** The encoding the bytes were read with, as TextDecoder names it. */
  encoding: string;
}

const BYTE_ORDER_MARKS: { bytes: number[]; encoding: string }[] = [
  { bytes: [0xef, 0xbb, 0xbf], encoding: "utf-8" },
  { bytes: [0xff, 0xfe], encoding: "utf-16le" },
  { bytes: [0xfe, 0xff], encoding: "utf-16be" },
];

function startsWith(bytes: Uint8Array, prefix: number[]): boolean {
  return prefix.every((byte, i) => bytes[i] === byte);
}

/** Bytes in the UTF-8 sequence this lead byte starts; 0 for a byte that cannot start one. */
function sequenceLength(lead: number): number {
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}

/**
 * The bytes at the end that belong to a character the end of the file cut through. A truncated
 * UTF-8 file is still UTF-8; its broken last character is dropped.
 */
function incompleteTail(bytes: Uint8Array): number {
  for (let back = 1; back <= Math.min(3, bytes.length); back++) {
    const byte = bytes[bytes.length - back]!;
    const isContinuation = byte >= 0x80 && byte <= 0xbf;
    if (!isContinuation) return sequenceLength(byte) > back ? back : 0;
  }
  return 0;
}

function readUtf8(bytes: Uint8Array): string | null {
  try {
    return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
  } catch {
    return null;
  }
}

/**
 * Scout files carry no declaration of their encoding. A byte order mark decides; otherwise bytes
 * that form valid UTF-8 with non-ASCII characters are UTF-8 (legacy text almost never happens to),
 * with any doubly encoded letters put right, and the rest is a Windows code page chosen by how the
 * names read. NUL bytes (some programs pad files with them) are dropped.
 */
export function decodeScoutBytes(bytes: Uint8Array): DecodedText {
  const { text, encoding } = decode(bytes);
  return { text: text.replaceAll("\u0000", ""), encoding };
}

function decode(bytes: Uint8Array): DecodedText {
  const marked = BYTE_ORDER_MARKS.find((mark) => startsWith(bytes, mark.bytes));
  if (marked) {
    const text = new TextDecoder(marked.encoding).decode(bytes.subarray(marked.bytes.length));
    return { text, encoding: marked.encoding };
  }
  const body = bytes.subarray(0, bytes.length - incompleteTail(bytes));
  const utf8 = body.some((byte) => byte >= 0x80) ? readUtf8(body) : null;
  if (utf8 !== null) return { text: repairDoubleEncoding(utf8), encoding: "utf-8" };
  return decodeLegacy(bytes);
}
