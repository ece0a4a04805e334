import clsx from 'clsx';
import { useState } from 'react';
import { TogglePills } from '../../../core/ui/TogglePills';
import type { StartingLineupRecord } from '../teamRecords';
import { BucketList } from './BucketList';
import { OutcomeChips } from './OutcomeChips';
import type { OutcomeFilter } from './outcomeFilter';
import { SetterCourt } from './SetterCourt';
import {
  ALL_SETTERS,
  EMPTY_ROTATION_TEXT,
  hasSeveralSetters,
  LINEUP_SETTER_HINT,
  lineupView,
  rowLabel,
  setsAnalyzed,
  setterSwitchLabel,
  TAP_A_SETTER_HINT,
  toggleSetter,
} from './startingRotationRules';
import { TeamCard } from './TeamCard';
import './StartingRotationPanel.css';

export interface StartingRotationPanelProps {
  teamName: string;
  /** None reads as a team without sets. */
  record: StartingLineupRecord | null;
  showCourt?: boolean;
  hideSetterSwitch?: boolean;
  /** "all" or a setter's key; the panel keeps its own choice when not given. */
  selectedSetter?: string;
  onSelectSetter?: (key: string) => void;
  emptyText?: string;
  /** The hint under "Who sets"; by default it invites a tap when there are several setters. */
  whoSetsHint?: string;
  /** Given together with its change action, the outcome chips show. */
  outcome?: OutcomeFilter | null;
  onOutcomeChange?: (outcome: OutcomeFilter | null) => void;
}

const NO_SETS: StartingLineupRecord = { total_sets: 0, by_zone: [], by_row: [], by_setter: [] };

/** Where a team's setter stands when its sets begin, and who that setter is. */
export function StartingRotationPanel({
  teamName,
  record: given,
  showCourt = false,
  hideSetterSwitch = false,
  selectedSetter,
  onSelectSetter,
  emptyText,
  whoSetsHint,
  outcome,
  onOutcomeChange,
}: StartingRotationPanelProps) {
  const [ownSetter, setOwnSetter] = useState(ALL_SETTERS);
  const record = given ?? NO_SETS;
  const selected = selectedSetter ?? ownSetter;
  const select = (key: string) => {
    if (onSelectSetter) onSelectSetter(key);
    if (selectedSetter === undefined) setOwnSetter(key);
  };
  const several = hasSeveralSetters(record);
  const view = lineupView(record, selected);

  const controls = (
    <>
      {onOutcomeChange && <OutcomeChips outcome={outcome ?? null} onOutcomeChange={onOutcomeChange} />}
      {several && !hideSetterSwitch && (
        <div className="an-rotation__setters">
          <span className="an-rotation__label">Setter</span>
          <TogglePills
            label="Setter"
            value={record.by_setter.some((bucket) => bucket.key === selected) ? selected : ALL_SETTERS}
            onValueChange={select}
            options={[
              { value: ALL_SETTERS, label: 'All' },
              ...record.by_setter.map((bucket) => ({ value: bucket.key, label: setterSwitchLabel(bucket.key) })),
            ]}
          />
        </div>
      )}
    </>
  );

  if (record.total_sets === 0) {
    return (
      <section className="an-rotation" aria-label={`Starting rotation · ${teamName}`}>
        {onOutcomeChange && <TeamCard teamName={teamName}>0 sets analyzed</TeamCard>}
        {controls}
        <p className="an-rotation__empty">{emptyText ?? EMPTY_ROTATION_TEXT}</p>
      </section>
    );
  }

  return (
    <section className="an-rotation" aria-label={`Starting rotation · ${teamName}`}>
      <TeamCard teamName={teamName}>{setsAnalyzed(view.sets, view.oneSetter)}</TeamCard>
      {controls}
      {/* The three lists share one column so their bars line up; the court stands beside them. */}
      <div className={clsx('an-rotation__body', showCourt && 'an-rotation__body--court')}>
        <BucketList title="Setter start zone" hint="Z1 = back-right (server)" buckets={view.byZone} />
        {showCourt && <SetterCourt byZone={view.byZone} />}
        <BucketList title="Front / back row" buckets={view.byRow} labelOf={rowLabel} />
        <BucketList
          title="Who sets"
          hint={whoSetsHint ?? (several ? TAP_A_SETTER_HINT : LINEUP_SETTER_HINT)}
          buckets={record.by_setter}
          onTap={several ? (key) => select(toggleSetter(selected, key)) : undefined}
          selectedKey={several ? selected : undefined}
        />
      </div>
    </section>
  );
}
