import { Button } from '../../../core/ui/Button';
import { METRIC_GROUPS } from '../thresholdEditor';
import { useThresholdPrefs } from '../thresholdStore';
import { ThresholdRow } from './ThresholdRow';
import './ThresholdPrefsSection.css';

/** The settings section where users set their own good and fair cut-offs for every metric. */
export function ThresholdPrefsSection() {
  const overrides = useThresholdPrefs((state) => state.overrides);
  const clearAll = useThresholdPrefs((state) => state.clearAll);
  const hasOverrides = Object.keys(overrides).length > 0;

  return (
    <div className="metric-prefs">
      <div className="metric-prefs__head">
        <p className="metric-prefs__intro">
          Your own cut-offs for what counts as good or fair. Changes apply immediately across Match Analysis, Video Review and
          Edition Analytics — the numbers themselves are unchanged. Saved on this device.
        </p>
        <Button variant="outline" size="sm" disabled={!hasOverrides} onClick={clearAll}>
          Reset all
        </Button>
      </div>
      {METRIC_GROUPS.map((group) => (
        <section key={group.title} className="metric-prefs__group" aria-label={group.title}>
          <h3 className="metric-prefs__group-title">{group.title}</h3>
          <ul className="metric-prefs__rows">
            {group.metrics.map((id) => (
              <ThresholdRow key={id} id={id} overrides={overrides} />
            ))}
          </ul>
        </section>
      ))}
    </div>
  );
}
