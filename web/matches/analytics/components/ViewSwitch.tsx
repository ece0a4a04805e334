import clsx from 'clsx';
import {
  BookOpen,
  Crosshair,
  Flame,
  Medal,
  RotateCw,
  ScanSearch,
  Swords,
  Trophy,
  Zap,
  type LucideIcon,
} from 'lucide-react';
import { ANALYTICS_VIEWS, type AnalyticsView } from '../analyticsViews';
import './ViewSwitch.css';

const ICONS: Readonly<Record<AnalyticsView, LucideIcon>> = {
  leaderboard: Trophy,
  rating: Medal,
  teams: Swords,
  rotations: RotateCw,
  tactical: Crosshair,
  situations: Zap,
  heatmap: Flame,
  opponent: ScanSearch,
  guide: BookOpen,
};

/** The row of views, each an icon above its label. */
export function ViewSwitch({ value, onChange }: { value: AnalyticsView; onChange(view: AnalyticsView): void }) {
  return (
    <div className="an-view-switch" role="tablist" aria-label="Analytics view">
      {ANALYTICS_VIEWS.map(({ id, label }) => {
        const Icon = ICONS[id];
        const selected = id === value;
        return (
          <button
            key={id}
            type="button"
            role="tab"
            aria-selected={selected}
            className={clsx('an-view-switch__item', selected && 'an-view-switch__item--on')}
            onClick={() => onChange(id)}
          >
            <Icon size={16} aria-hidden="true" />
            <span>{label}</span>
          </button>
        );
      })}
    </div>
  );
}
