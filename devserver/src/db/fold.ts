/**
 * Text as search compares it: lower case, accents dropped ("Città" is found by "citta"), so a
 * person types names the way they remember them. SQLite's own LIKE folds ASCII letters only.
 */
export function fold(text: string): string {
  return text.normalize("NFKD").replace(/\p{M}/gu, "").toLowerCase();
}

/** The SQL name of the same folding, registered on every connection. */
export const FOLD_SQL = "rs_fold";
