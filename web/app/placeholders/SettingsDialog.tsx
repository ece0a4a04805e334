import clsx from 'clsx';
import { Palette, SwatchBook, type LucideIcon } from 'lucide-react';
import type { ComponentType } from 'react';
import { EditFormModal } from '../../core/ui/EditFormModal';
import { NumberStepper } from '../../core/ui/NumberStepper';
import { useSettingsDialog, type SettingsSection } from '../../core/shell/settingsDialogStore';
import { UI_SCALE_MAX, UI_SCALE_MIN, UI_SCALE_STEP, useUiScale } from '../../core/shell/uiScaleStore';
import { ThresholdPrefsSection } from '../../matches/metrics/components/ThresholdPrefsSection';
import './SettingsDialog.css';

function AppearanceSection() {
  const uiScale = useUiScale((state) => state.uiScale);
  const setUiScale = useUiScale((state) => state.setUiScale);
  return (
    <div className="shell-settings-row">
      <div>
        <p className="shell-settings-row__label">Zoom</p>
        <p className="shell-settings-row__hint">Make everything larger or smaller.</p>
      </div>
      <NumberStepper value={uiScale} onChange={setUiScale} min={UI_SCALE_MIN} max={UI_SCALE_MAX} step={UI_SCALE_STEP} suffix="%" label="Zoom" />
    </div>
  );
}

interface SectionEntry {
  id: SettingsSection;
  title: string;
  icon: LucideIcon;
  Content: ComponentType;
}

const APPEARANCE: SectionEntry = { id: 'appearance', title: 'Appearance', icon: Palette, Content: AppearanceSection };

const SECTIONS: readonly SectionEntry[] = [
  APPEARANCE,
  { id: 'stat-colours', title: 'Stat Colours', icon: SwatchBook, Content: ThresholdPrefsSection },
];

/** The settings that exist so far, one section at a time; a section asked for that is not here yet opens the first. */
export function SettingsDialog() {
  const section = useSettingsDialog((state) => state.section);
  const openSettings = useSettingsDialog((state) => state.openSettings);
  const closeSettings = useSettingsDialog((state) => state.closeSettings);
  const current = SECTIONS.find((entry) => entry.id === section) ?? APPEARANCE;
  return (
    <EditFormModal open={section !== null} onOpenChange={(open) => !open && closeSettings()} title="Settings" className="shell-settings-dialog">
      <div className="shell-settings">
        <div className="shell-settings__nav" role="tablist" aria-orientation="vertical" aria-label="Settings sections">
          {SECTIONS.map(({ id, title, icon: Icon }) => (
            <button
              key={id}
              type="button"
              role="tab"
              id={`settings-tab-${id}`}
              aria-selected={id === current.id}
              aria-controls="settings-section"
              className={clsx('shell-settings__tab', id === current.id && 'shell-settings__tab--current')}
              onClick={() => openSettings(id)}
            >
              <Icon size={15} aria-hidden="true" />
              {title}
            </button>
          ))}
        </div>
        <div className="shell-settings__content" role="tabpanel" id="settings-section" aria-labelledby={`settings-tab-${current.id}`}>
          <h2 className="shell-settings__title">{current.title}</h2>
          <current.Content />
        </div>
      </div>
    </EditFormModal>
  );
}
