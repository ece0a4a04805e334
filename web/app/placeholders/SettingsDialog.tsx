import { EditFormModal } from '../../core/ui/EditFormModal';
import { NumberStepper } from '../../core/ui/NumberStepper';
import { useSettingsDialog } from '../../core/shell/settingsDialogStore';
import { UI_SCALE_MAX, UI_SCALE_MIN, UI_SCALE_STEP, useUiScale } from '../../core/shell/uiScaleStore';
import './SettingsDialog.css';

const SECTION_TITLES = { appearance: 'Appearance', account: 'Account', support: 'Support' } as const;

/** Stands in for the full settings dialog: only the zoom exists so far. */
export function SettingsDialog() {
  const section = useSettingsDialog((state) => state.section);
  const closeSettings = useSettingsDialog((state) => state.closeSettings);
  const uiScale = useUiScale((state) => state.uiScale);
  const setUiScale = useUiScale((state) => state.setUiScale);
  return (
    <EditFormModal
      open={section !== null}
      onOpenChange={(open) => !open && closeSettings()}
      title="Settings"
      description={section ? SECTION_TITLES[section] : undefined}
    >
      <div className="shell-settings-row">
        <div>
          <p className="shell-settings-row__label">Zoom</p>
          <p className="shell-settings-row__hint">Make everything larger or smaller.</p>
        </div>
        <NumberStepper value={uiScale} onChange={setUiScale} min={UI_SCALE_MIN} max={UI_SCALE_MAX} step={UI_SCALE_STEP} suffix="%" label="Zoom" />
      </div>
    </EditFormModal>
  );
}
