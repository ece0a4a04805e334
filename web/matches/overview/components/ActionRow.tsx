import clsx from 'clsx';
import { phaseChipTone } from '../../scout/legend';
import { scoutTimeToSeconds } from '../../scout/scoutTime';
import type { DecoratedAction } from '../../scout/types';
import { playMarks, zoneMark, type RowDetails } from '../../analysis/actionContext';
import { notationLabel } from '../../analysis/legendLabels';
import type { SideAbbreviations } from '../../analysis/sideAbbreviations';
import { Jersey } from './Jersey';
import { NotationChip } from './NotationChip';
import './ActionRow.css';

const RESULT_TONES: Record<string, string> = {
  '#': 'kill',
  '+': 'good',
  '!': 'poor',
  '-': 'bad',
  '/': 'neutral',
  '=': 'error',
};

function seconds(value: number): string {
  return `${Number.isInteger(value) ? value : value.toFixed(1)} s`;
}

export interface ActionRowProps {
  action: DecoratedAction;
  abbreviations: SideAbbreviations;
  /** Makes the row a button: the player shows the action's moment. */
  onSelect?: (action: DecoratedAction) => void;
}

export function ActionRow({ action, abbreviations, onSelect }: ActionRowProps) {
  const details: RowDetails = action.details ?? {};
  const side = abbreviations[action.team === 'away' ? 'away' : 'home'];
  const zones = zoneMark(details);
  const play = playMarks(action, details);
  const hasTime = Boolean(action.local_timestamp?.trim());
  const scoutSeconds = scoutTimeToSeconds(action.local_timestamp);
  const result = action._result_action_abbr;

  const content = (
    <>
      <span className="mo-action__who">
        <Jersey number={action.player_number} side={action.team === 'away' ? 'away' : 'home'} title={side} />
        <span className="mo-action__side">{side}</span>
      </span>
      <span className="mo-action__notation">
        <NotationChip className="mo-chip--skill" title={notationLabel.skill(action._skill_abbr)}>
          {action._skill_abbr}
        </NotationChip>
        {action._skill_type_abbr && (
          <NotationChip className="mo-chip--tempo" title={notationLabel.tempo(action._skill_type_abbr)}>
            {action._skill_type_abbr}
          </NotationChip>
        )}
        {result ? (
          <NotationChip className={clsx('mo-result', `mo-result--${RESULT_TONES[result] ?? 'neutral'}`)} title={notationLabel.result(result)}>
            {result}
          </NotationChip>
        ) : (
          <NotationChip className="mo-result mo-result--empty" />
        )}
      </span>
      <span className="mo-action__context">
        {zones && <span>{zones}</span>}
        {play.map((text) => (
          <span key={text}>{text}</span>
        ))}
      </span>
      <span className="mo-action__end">
        {action.phase && (
          <abbr className={clsx('mo-phase', `mo-phase--${phaseChipTone(action.phase)}`)} title={notationLabel.phase(action.phase)}>
            {action.phase}
          </abbr>
        )}
        {/* Only the scout clock: a video time needs the player's mapping from scout time to video time. */}
        {hasTime && (
          <span className="mo-action__times">
            <span title={`Scout clock ${action.local_timestamp}`}>scout {seconds(scoutSeconds)}</span>
          </span>
        )}
      </span>
    </>
  );
  if (!onSelect) return <li className="mo-action">{content}</li>;
  return (
    <li className="mo-action mo-action--selectable">
      <button
        type="button"
        className="mo-action__select"
        title={hasTime ? 'Show in the video' : undefined}
        onClick={() => onSelect(action)}
      >
        {content}
      </button>
    </li>
  );
}
