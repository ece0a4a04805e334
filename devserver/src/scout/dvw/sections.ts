/** One line of a section with its place in the file (from 1), as the issues report it. */
export interface NumberedLine {
  no: number;
  text: string;
}

export interface Section {
  name: string;
  /** Line of the "[3NAME]" heading. */
  line: number;
  lines: NumberedLine[];
}

export interface SectionMap {
  sections: Map<string, Section>;
  /** Later copies of a section name; only the first copy is read. */
  repeated: Section[];
  lineCount: number;
}

const HEADING = /^\[(3[^\]]+)\]$/;

export function splitLines(text: string): string[] {
  return text.split(/\r\n|\n|\r/);
}

/**
 * Cuts the text at its "[3NAME]" headings. Lines before the first heading belong to no section and
 * are not read. Blank lines are kept so that every line keeps its number.
 */
export function readSections(text: string): SectionMap {
  const sections = new Map<string, Section>();
  const repeated: Section[] = [];
  const lines = splitLines(text);
  let current: Section | null = null;
  lines.forEach((raw, index) => {
    const heading = HEADING.exec(raw.trim());
    if (heading) {
      current = { name: heading[1]!.toUpperCase(), line: index + 1, lines: [] };
      if (sections.has(current.name)) repeated.push(current);
      else sections.set(current.name, current);
      return;
    }
    current?.lines.push({ no: index + 1, text: raw });
  });
  return { sections, repeated, lineCount: lines.length };
}

/** The section's lines that hold something, in file order. */
export function filledLines(section: Section | undefined): NumberedLine[] {
  return section ? section.lines.filter((line) => line.text.trim() !== "") : [];
}
