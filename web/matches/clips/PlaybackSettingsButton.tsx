import { Settings2 } from 'lucide-react';
import { Popover } from 'radix-ui';
import { useId } from 'react';
import { NumberStepper } from '../../core/ui/NumberStepper';
import { PADDING_BOUNDS, useAnalysisStore } from '../player/analysisStore';
import '../../core/ui/iconButton.css';
import './PlaybackSettingsButton.css';

export const PLAYBACK_SETTINGS_LABEL = 'Playback & Export Settings';

interface PaddingRowProps {
  label: string;
  value: number;
  onChange(seconds: number): void;
}

function PaddingRow({ label, value, onChange }: PaddingRowProps) {
  return (
    <div className="clip-settings__row">
      <span className="clip-settings__label" aria-hidden="true">
        {label}
      </span>
      <NumberStepper
        label={label}
        value={value}
        onChange={onChange}
        min={PADDING_BOUNDS.min}
        max={PADDING_BOUNDS.max}
        step={PADDING_BOUNDS.step}
        suffix="s"
      />
    </div>
  );
}

/**
 * The seconds kept before and after each action: where playlist playback
 * starts and how long exported clips run.
 */
export function PlaybackSettingsButton() {
  const titleId = useId();
  const before = useAnalysisStore((state) => state.playbackPaddingBefore);
  const after = useAnalysisStore((state) => state.playbackPaddingAfter);
  const setBefore = useAnalysisStore((state) => state.setPlaybackPaddingBefore);
  const setAfter = useAnalysisStore((state) => state.setPlaybackPaddingAfter);
  return (
    <Popover.Root>
      <Popover.Trigger className="ui-icon-button clip-settings__trigger" aria-label={PLAYBACK_SETTINGS_LABEL} title={PLAYBACK_SETTINGS_LABEL}>
        <Settings2 size={16} aria-hidden="true" />
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content
          className="clip-settings"
          role="dialog"
          aria-labelledby={titleId}
          side="bottom"
          align="end"
          sideOffset={6}
          collisionPadding={8}
        >
          <h2 id={titleId} className="clip-settings__title">
            Playback Settings
          </h2>
          <p className="clip-settings__intro">Adjust padding bounds around action timestamps.</p>
          <PaddingRow label="Seconds Before" value={before} onChange={setBefore} />
          <PaddingRow label="Seconds After" value={after} onChange={setAfter} />
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
