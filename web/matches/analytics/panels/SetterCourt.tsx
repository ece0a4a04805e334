import { formatFraction } from '../../metrics/formats';
import type { Bucket } from '../teamRecords';
import { COURT_ZONES, zoneBucket } from './startingRotationRules';
import './SetterCourt.css';

/** Where the setter began, drawn on the court: the net on top, front row 4 3 2, back row 5 6 1. */
export function SetterCourt({ byZone }: { byZone: readonly Bucket[] }) {
  return (
    <figure className="an-court" aria-label="Setter start court">
      <div className="an-court__net">Net</div>
      <div className="an-court__zones">
        {COURT_ZONES.flat().map((zone) => {
          const bucket = zoneBucket(byZone, zone);
          const pct = bucket?.pct ?? 0;
          return (
            <div
              key={zone}
              className="an-court__zone"
              data-zone={zone}
              style={{ background: `hsl(var(--brand) / ${0.06 + 0.8 * pct})`, color: pct > 0.5 ? 'white' : undefined }}
            >
              <span className="an-court__name">Z{zone}</span>
              {bucket ? (
                <>
                  <span className="an-court__pct">{formatFraction(bucket.pct)}</span>
                  <span className="an-court__count">
                    {bucket.count} {bucket.count === 1 ? 'set' : 'sets'}
                  </span>
                </>
              ) : (
                <span className="an-court__pct">—</span>
              )}
            </div>
          );
        })}
      </div>
    </figure>
  );
}
