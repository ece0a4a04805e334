import { filledLines, type Section } from "./sections.js";

/** [3VIDEO] lines such as "Camera0=match.mp4": the file name or address after "=". */
export function readVideoFiles(section: Section | undefined): string[] {
  return filledLines(section)
    .map(({ text }) => {
      const equals = text.indexOf("=");
      return (equals === -1 ? text : text.slice(equals + 1)).trim();
    })
    .filter((name) => name !== "");
}
