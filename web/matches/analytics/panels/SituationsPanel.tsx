import { fractionBarFill, SIGN_TONE_COLOURS } from '../../metrics/colourRules';
import { formatFraction, formatSignedPercent } from '../../metrics/formats';
import type { SituationSplit, SituationsRecord } from '../teamRecords';
import { deltaTone, EMPTY_SITUATIONS_TEXT, isLowN, NO_SPLITS_TEXT, ralliesText } from './situationsRules';
import { SmallSampleTag } from './SmallSampleTag';
import { TeamCard } from './TeamCard';
import './SituationsPanel.css';

export interface SituationsPanelProps {
  teamName: string;
  /** None reads as a team without rallies. */
  record: SituationsRecord | null;
}

function SplitRow({ split, baseline }: { split: SituationSplit; baseline: number }) {
  const tone = deltaTone(split.delta);
  const colour = SIGN_TONE_COLOURS[tone];
  return (
    <li className="an-situations__row" data-tone={tone}>
      <div className="an-situations__what">
        <span className="an-situations__label">{split.label}</span>
        <span className="an-situations__rallies">
          {ralliesText(split.rallies)}
          {isLowN(split.rallies) && <SmallSampleTag />}
        </span>
      </div>
      <div className="an-situations__figures">
        <span className="an-situations__win">{formatFraction(split.win_pct)}</span>
        <span className="an-situations__delta" style={{ color: colour }}>
          {formatSignedPercent(split.delta)}
        </span>
      </div>
      <div className="an-situations__bar" aria-hidden="true">
        <span className="an-situations__fill" style={{ width: `${fractionBarFill(split.win_pct)}%`, background: colour }} />
        <span className="an-situations__baseline" style={{ left: `${fractionBarFill(baseline)}%` }} title={`Baseline: ${formatFraction(baseline)}`} />
      </div>
    </li>
  );
}

/** How often a team wins the rally in particular moments, against its usual rate. */
export function SituationsPanel({ teamName, record }: SituationsPanelProps) {
  if (!record || record.total_rallies === 0) {
    return (
      <section className="an-situations" aria-label={`Situations · ${teamName}`}>
        <p className="an-situations__empty">{EMPTY_SITUATIONS_TEXT}</p>
      </section>
    );
  }
  return (
    <section className="an-situations" aria-label={`Situations · ${teamName}`}>
      <TeamCard teamName={teamName}>
        <span>Baseline rally win rate</span>{' '}
        <span>
          <strong className="an-situations__baseline-value">{formatFraction(record.baseline_win_pct)}</strong> · {ralliesText(record.total_rallies)}
        </span>
      </TeamCard>
      <div className="an-situations__head">
        <span>Situation</span>
        <span>Win% · vs baseline</span>
      </div>
      {record.splits.length === 0 ? (
        <p className="an-situations__empty">{NO_SPLITS_TEXT}</p>
      ) : (
        <ul className="an-situations__rows">
          {record.splits.map((split) => (
            <SplitRow key={split.key || split.label} split={split} baseline={record.baseline_win_pct} />
          ))}
        </ul>
      )}
    </section>
  );
}
