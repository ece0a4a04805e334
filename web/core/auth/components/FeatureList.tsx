import { CircleCheck } from 'lucide-react';
import { clsx } from 'clsx';
import './FeatureList.css';

export const FEATURES = [
  { title: 'Frame-Accurate Video Sync', detail: 'Every rally lined up with its scouted actions.' },
  { title: 'Advanced Skill Metrics', detail: 'Efficiency, thresholds and trends for every skill.' },
  { title: 'Multi-Role Platform', detail: 'Coaches, scouts, players and staff in one place.' },
] as const;

interface FeatureListProps {
  heading?: string;
  /** With the one-line explanation under each feature. */
  detailed?: boolean;
  tone?: 'onBrand' | 'surface';
}

export function FeatureList({ heading, detailed = false, tone = 'surface' }: FeatureListProps) {
  return (
    <section className={clsx('rs-features', `rs-features--${tone}`)} aria-label={heading ?? 'Features'}>
      {heading && <h2 className="rs-features__heading">{heading}</h2>}
      <ul className="rs-features__list">
        {FEATURES.map((feature) => (
          <li key={feature.title} className="rs-features__item">
            <CircleCheck className="rs-features__check" size={20} aria-hidden="true" />
            <span>
              <span className="rs-features__title">{feature.title}</span>
              {detailed && <span className="rs-features__detail">{feature.detail}</span>}
            </span>
          </li>
        ))}
      </ul>
    </section>
  );
}
