import clsx from 'clsx';
import type { ReactNode } from 'react';
import { TeamCard } from '../../panels/TeamCard';
import './ComparisonTable.css';

export type Pair<T> = readonly [T, T];

/** Each team's card: its sample line, or "No data" when it has no answer. */
export function PairCards({ names, lines }: { names: Pair<string>; lines: Pair<string | null> }) {
  return (
    <div className="analytics-compare__cards">
      {names.map((name, side) => (
        <TeamCard key={side} teamName={name}>
          {lines[side] ?? 'No data'}
        </TeamCard>
      ))}
    </div>
  );
}

export interface ComparedLine {
  key: string;
  label: ReactNode;
  cells: Pair<ReactNode>;
  /** The side whose value is the better one, if any. */
  better?: 0 | 1 | null;
}

/** One section of a two-team comparison: a row per item, each team's value in its own column. */
export function ComparisonTable({ title, hint, names, lines }: { title: string; hint?: string; names: Pair<string>; lines: readonly ComparedLine[] }) {
  if (lines.length === 0) return null;
  return (
    <section className="analytics-compare" aria-label={title}>
      <h4 className="analytics-compare__title">{title}</h4>
      {hint && <p className="analytics-compare__hint">{hint}</p>}
      <table className="analytics-compare__table">
        <thead>
          <tr>
            <th scope="col">
              <span className="sr-only">{title}</span>
            </th>
            {names.map((name, side) => (
              <th key={side} scope="col">
                {name}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {lines.map((line) => (
            <tr key={line.key}>
              <th scope="row">{line.label}</th>
              {line.cells.map((cell, side) => (
                <td key={side} className={clsx(line.better === side && 'analytics-compare__better')} data-better={line.better === side || undefined}>
                  {cell}
                </td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </section>
  );
}
