import { X } from 'lucide-react';
import { Button } from '../../../../core/ui/Button';
import type { RotationCondition, RotationConditionType, Side } from '../../../scout/types';
import {
  conditionFields,
  COURT_ZONES,
  MAX_ROTATION_CONDITIONS,
  ROTATION_TYPES,
  withAddedCondition,
  withChangedCondition,
  withoutCondition,
} from '../../searchFilters';
import './RotationConditionsEditor.css';

export interface RotationConditionsEditorProps {
  conditions: RotationCondition[];
  onChange(conditions: RotationCondition[]): void;
}

/** Up to four court states the rally must be in: a setter's zone, a setter's jersey, or a jersey in a zone. */
export function RotationConditionsEditor({ conditions, onChange }: RotationConditionsEditorProps) {
  const change = (index: number, fields: Partial<RotationCondition>) => onChange(withChangedCondition(conditions, index, fields));
  return (
    <div className="af-conditions">
      {conditions.length === 0 && (
        <p className="af-note">Add conditions to filter by court rotation state (e.g. setter zone, player position).</p>
      )}
      {conditions.map((condition, index) => {
        const fields = conditionFields(condition.type);
        const name = `Condition ${index + 1}`;
        return (
          <div key={index} role="group" aria-label={name} className="af-conditions__row">
            <select
              aria-label={`${name} team`}
              value={condition.team}
              onChange={(event) => change(index, { team: event.target.value as Side })}
            >
              <option value="home">Home</option>
              <option value="away">Away</option>
            </select>
            <select
              aria-label={`${name} type`}
              value={condition.type}
              onChange={(event) => change(index, { type: event.target.value as RotationConditionType })}
            >
              {ROTATION_TYPES.map((type) => (
                <option key={type.value} value={type.value}>
                  {type.label}
                </option>
              ))}
            </select>
            {fields.player && (
              <input
                aria-label={`${name} jersey`}
                type="number"
                min={1}
                max={99}
                placeholder="#?"
                value={condition.player_num > 0 ? condition.player_num : ''}
                onChange={(event) => {
                  const jersey = Math.trunc(Number(event.target.value));
                  change(index, { player_num: Number.isFinite(jersey) && jersey > 0 ? jersey : 0 });
                }}
              />
            )}
            {fields.zone && (
              <select
                aria-label={`${name} zone`}
                value={condition.zone}
                onChange={(event) => change(index, { zone: Number(event.target.value) })}
              >
                <option value={0}>Z?</option>
                {COURT_ZONES.map((zone) => (
                  <option key={zone} value={zone}>
                    Z{zone}
                  </option>
                ))}
              </select>
            )}
            <Button
              variant="ghost"
              size="icon-sm"
              aria-label={`Remove condition ${index + 1}`}
              onClick={() => onChange(withoutCondition(conditions, index))}
            >
              <X size={14} aria-hidden="true" />
            </Button>
          </div>
        );
      })}
      <Button
        variant="outline"
        size="sm"
        className="af-conditions__add"
        disabled={conditions.length >= MAX_ROTATION_CONDITIONS}
        onClick={() => onChange(withAddedCondition(conditions))}
      >
        + Add
      </Button>
    </div>
  );
}
