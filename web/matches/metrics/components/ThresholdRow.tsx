import { RotateCcw } from 'lucide-react';
import { Badge } from '../../../core/ui/Badge';
import { NumberStepper } from '../../../core/ui/NumberStepper';
import { Tooltip } from '../../../core/ui/Tooltip';
import { effectiveMetric, isCustomised, PALETTE_COLOURS } from '../judge';
import { defaultMetric, type MetricId } from '../metricCatalogue';
import { exampleValues, formatEditorValue, stepperRanges, toDisplay, toStored, type StepperRange } from '../thresholdEditor';
import { useThresholdPrefs, type ThresholdOverrides } from '../thresholdStore';
import '../../../core/ui/iconButton.css';
import './ThresholdRow.css';

interface CutoffStepperProps {
  label: string;
  value: number;
  range: StepperRange;
  onChange(value: number): void;
}

function CutoffStepper({ label, value, range, onChange }: CutoffStepperProps) {
  return (
    <div className="metric-threshold__cutoff">
      <span aria-hidden="true">{label}</span>
      <NumberStepper label={label} value={value} min={range.min} max={range.max} suffix="%" onChange={onChange} />
    </div>
  );
}

/** One metric's cut-offs: what they mean, how values come out, and the two steppers. */
export function ThresholdRow({ id, overrides }: { id: MetricId; overrides: ThresholdOverrides }) {
  const setOverride = useThresholdPrefs((state) => state.setOverride);
  const clearOverride = useThresholdPrefs((state) => state.clearOverride);
  const defaults = defaultMetric(id);
  const metric = effectiveMetric(id, overrides);
  const customised = isCustomised(id, overrides);
  const ranges = stepperRanges(metric);
  const colours = PALETTE_COLOURS[metric.palette];
  const labelId = `threshold-${id}`;

  return (
    <li className="metric-threshold" aria-labelledby={labelId}>
      <div className="metric-threshold__about">
        <div className="metric-threshold__name">
          <span id={labelId}>{metric.label}</span>
          {customised && <Badge tone="brand">Custom</Badge>}
        </div>
        <div className="metric-threshold__meta">
          <span>{metric.direction === 'higher-better' ? 'Higher is better' : 'Lower is better'}</span>
          <span className="metric-threshold__examples">
            e.g.
            {exampleValues(metric).map(({ value, judgement }) => (
              <span key={judgement} className="metric-threshold__example" data-judgement={judgement} style={{ color: colours[judgement] }}>
                {formatEditorValue(metric, value)}
              </span>
            ))}
          </span>
          {customised && (
            <span className="metric-threshold__default">
              default {toDisplay(defaults, defaults.good)}/{toDisplay(defaults, defaults.fair)}%
            </span>
          )}
        </div>
      </div>
      <CutoffStepper
        label="Good"
        value={toDisplay(metric, metric.good)}
        range={ranges.good}
        onChange={(good) => setOverride(id, toStored(metric, good), metric.fair)}
      />
      <CutoffStepper
        label="Fair"
        value={toDisplay(metric, metric.fair)}
        range={ranges.fair}
        onChange={(fair) => setOverride(id, metric.good, toStored(metric, fair))}
      />
      <Tooltip content="Reset to default">
        <button
          type="button"
          className="ui-icon-button metric-threshold__reset"
          aria-label={`Reset ${metric.label} to default`}
          disabled={!customised}
          onClick={() => clearOverride(id)}
        >
          <RotateCcw size={14} aria-hidden="true" />
        </button>
      </Tooltip>
    </li>
  );
}
