import clsx from 'clsx';
import type { ReactNode } from 'react';
import { fractionBarFill } from '../../metrics/colourRules';
import { formatFraction } from '../../metrics/formats';
import type { Bucket } from '../teamRecords';
import { PlayerLabel } from './PlayerLabel';
import { jerseyOfKey } from './startingRotationRules';
import './BucketList.css';

export interface BucketListProps {
  title: string;
  hint?: string;
  buckets: readonly (Bucket & { role?: string | null })[];
  /** The text of a key that is not a jersey; the key itself by default. */
  labelOf?: (key: string) => string;
  /** Makes each line a button. */
  onTap?: (key: string) => void;
  selectedKey?: string;
}

function BucketLabel({ bucket, labelOf }: { bucket: BucketListProps['buckets'][number]; labelOf: (key: string) => string }) {
  const jersey = jerseyOfKey(bucket.key);
  if (jersey === null) return <span className="an-buckets__key">{labelOf(bucket.key)}</span>;
  return <PlayerLabel jerseyNumber={jersey} playerName={bucket.player_name} role={bucket.role} />;
}

/** One line per bucket: its label, a bar of its share, the share and the count. */
export function BucketList({ title, hint, buckets, labelOf = (key) => key, onTap, selectedKey }: BucketListProps) {
  if (buckets.length === 0) return null;
  return (
    <section className="an-buckets" aria-label={title}>
      <h4 className="an-buckets__title">{title}</h4>
      {hint && <p className="an-buckets__hint">{hint}</p>}
      <ul className="an-buckets__list">
        {buckets.map((bucket) => {
          const body: ReactNode = (
            <>
              <BucketLabel bucket={bucket} labelOf={labelOf} />
              <span className="an-buckets__bar" aria-hidden="true">
                <span style={{ width: `${fractionBarFill(bucket.pct)}%` }} />
              </span>
              <span className="an-buckets__value">
                {formatFraction(bucket.pct)} <span className="an-buckets__count">({bucket.count})</span>
              </span>
            </>
          );
          const selected = bucket.key === selectedKey;
          return (
            <li key={bucket.key}>
              {onTap ? (
                <button
                  type="button"
                  className={clsx('an-buckets__line', 'an-buckets__line--tap', selected && 'an-buckets__line--on')}
                  aria-pressed={selected}
                  onClick={() => onTap(bucket.key)}
                >
                  {body}
                </button>
              ) : (
                <div className="an-buckets__line">{body}</div>
              )}
            </li>
          );
        })}
      </ul>
    </section>
  );
}
