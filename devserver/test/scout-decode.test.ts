import { describe, expect, it } from "vitest";
import { decodeScoutBytes } from "../src/scout/dvw/decode.js";
import { decodeWindows1252 } from "../src/scout/dvw/windows-1252.js";

/**
 * Encodes text in a single-byte code page by inverting Node's decoder for it. Node reads
 * Windows-1252's 0x80–0x9F as control characters, so its texts here keep to Latin-1 letters.
 */
function encodeSingleByte(text: string, encoding: string): Uint8Array {
  const decoded = [...new TextDecoder(encoding).decode(Uint8Array.from({ length: 256 }, (_, i) => i))];
  const byteOf = new Map(decoded.map((ch, byte) => [ch, byte] as const));
  return Uint8Array.from([...text].map((ch) => {
    const byte = byteOf.get(ch);
    if (byte === undefined) throw new Error(`${ch} is not in ${encoding}`);
    return byte;
  }));
}

const utf8 = (text: string) => new TextEncoder().encode(text);

describe("reading a scout file's bytes as text", () => {
  it.each([
    ["windows-1252", "SC Münster;Señora Volley São Paulo;François Grâce;Ørjan Åsen"],
    ["windows-1252", "Müller Jürgen;Böhm;Straße;Café Crème"],
    ["windows-1250", "GKS Katowice;MKS Będzin;Słaby Grzegorz;Fijałek Maciej;Ogórek Dawid"],
    ["windows-1250", "Klobučar Jan;Petrović Borislav;Šket Alen;Žitnik Iztok;Škundrič Mirko"],
    ["windows-1250", "Dvořák Tomáš;Němec Jiří;Šťastný Ondřej"],
    ["iso-8859-2", "Łódź;Śląsk Wrocław;Świątek Iga;Ąbc Źdźbło;Żaneta"],
    ["windows-1251", "Зенит Казань;Динамо Москва;Белогорье Белгород"],
  ])("picks %s for %s", (encoding, text) => {
    expect(decodeScoutBytes(encodeSingleByte(text, encoding))).toEqual({ text, encoding });
  });

  it("reads Windows-1252's quotes, dashes and signs between 0x80 and 0x9F", () => {
    const ascii = (text: string) => [...text].map((ch) => ch.charCodeAt(0));
    const bytes = Uint8Array.from([
      0x93, ...ascii("Citt"), 0xe0, 0x94, 0x20, 0x96, ...ascii(" 5 "), 0x80, 0x20, 0x8c, ...ascii("uvre"), 0x99, 0x85,
    ]);
    expect(decodeScoutBytes(bytes)).toEqual({ text: "“Città” – 5 € Œuvre™…", encoding: "windows-1252" });
  });

  it("maps every byte from 0x80 to 0x9F as Windows-1252 defines it", () => {
    const bytes = Uint8Array.from({ length: 32 }, (_, i) => 0x80 + i);
    expect(decodeWindows1252(bytes)).toBe(
      "€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008dŽ\u008f\u0090‘’“”•–—˜™š›œ\u009džŸ",
    );
    expect(decodeWindows1252(Uint8Array.from([0x41, 0xa0, 0xe9, 0xff]))).toBe("A\u00a0éÿ");
  });

  it("reads plain ASCII as Windows-1252, DataVolley's default", () => {
    expect(decodeScoutBytes(utf8("[3SCOUT]\n*p01:00"))).toEqual({ text: "[3SCOUT]\n*p01:00", encoding: "windows-1252" });
  });

  it("reads valid UTF-8 with non-ASCII letters as UTF-8", () => {
    expect(decodeScoutBytes(utf8("Braslovče;JERONČIČ ZORAN"))).toEqual({ text: "Braslovče;JERONČIČ ZORAN", encoding: "utf-8" });
  });

  it.each([
    ["utf-8", [0xef, 0xbb, 0xbf], utf8("Münster")],
    ["utf-16le", [0xff, 0xfe], Uint8Array.from([0x4d, 0, 0xfc, 0, 0x6e, 0])],
    ["utf-16be", [0xfe, 0xff], Uint8Array.from([0, 0x4d, 0, 0xfc, 0, 0x6e])],
  ])("follows a %s byte order mark and drops it", (encoding, mark, body) => {
    const decoded = decodeScoutBytes(Uint8Array.from([...mark, ...body]));
    expect(decoded.encoding).toBe(encoding);
    expect(decoded.text.startsWith("Mün")).toBe(true);
  });

  it("repairs UTF-8 that was encoded twice and leaves correct letters alone", () => {
    const throughLatin1 = (text: string) => String.fromCharCode(...utf8(text));
    const throughWindows1252 = "CittÃ\u00a0 â€“ 5 â‚¬";
    const bytes = utf8(`0;10;8;;${throughLatin1("Kästner")};${throughLatin1("“Città”")};\n${throughWindows1252};\nMKS Będzin;Ørjan;Ã O`);
    expect(decodeScoutBytes(bytes)).toEqual({
      text: "0;10;8;;Kästner;“Città”;\nCittà – 5 €;\nMKS Będzin;Ørjan;Ã O",
      encoding: "utf-8",
    });
  });

  it.each([
    ["a two-byte letter", "Jerončič", 1],
    ["a three-byte sign", "Cup – 2025 €", 2],
    ["a four-byte sign", "Team 🏐", 3],
  ])("keeps UTF-8 when the file is cut inside %s", (_label, text, keep) => {
    const bytes = utf8(`Będzin;${text}`);
    const last = utf8([...text].at(-1)!).length;
    const cut = bytes.subarray(0, bytes.length - last + keep);
    expect(decodeScoutBytes(cut)).toEqual({ text: `Będzin;${[...text].slice(0, -1).join("")}`, encoding: "utf-8" });
  });

  it("does not take a legacy file ending in a lone accented letter for cut-off UTF-8", () => {
    expect(decodeScoutBytes(Uint8Array.from([...utf8("Caf"), 0xe9]))).toEqual({ text: "Café", encoding: "windows-1252" });
  });

  it("drops NUL padding", () => {
    expect(decodeScoutBytes(Uint8Array.from([...utf8("**3set\r\n"), 0, 0, 0])).text).toBe("**3set\r\n");
  });
});
