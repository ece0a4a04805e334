/** The ";"-separated fields of a line, trimmed. */
export function splitFields(text: string): string[] {
  return text.split(";").map((field) => field.trim());
}

/** Field n counted from 1, as the format describes it; null when absent or empty. */
export function field(fields: string[], n: number): string | null {
  const value = fields[n - 1];
  return value === undefined || value === "" ? null : value;
}

/** A whole number written with digits only; null for anything else. */
export function wholeNumber(text: string | null): number | null {
  return text !== null && /^\d+$/.test(text) ? Number(text) : null;
}

/** A whole number within [min, max]; null otherwise. */
export function numberIn(text: string | null, min: number, max: number): number | null {
  const value = wholeNumber(text);
  return value !== null && value >= min && value <= max ? value : null;
}
