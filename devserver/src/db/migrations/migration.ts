/** One numbered schema step. */
export interface Migration {
  version: number;
  name: string;
  sql: string;
}
