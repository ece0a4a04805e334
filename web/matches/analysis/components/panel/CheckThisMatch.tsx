import { TriangleAlert } from 'lucide-react';
import { Button } from '../../../../core/ui/Button';
import type { ScoutValidation } from '../../../uploads/api/scoutUploadApi';
import './CheckThisMatch.css';

const ALREADY_UPLOADED =
  "The file has already been uploaded. Double-check this is the right match — you can delete the scout file from the list if it isn't.";

const named = (name: string | null | undefined) => name?.trim() || '—';

/** The teams a just-uploaded scout file names, against the teams scheduled for the match. */
export function mismatchText(validation: ScoutValidation): string {
  return (
    `This file's teams look like ${named(validation.scout_home)} vs ${named(validation.scout_away)}, ` +
    `not the scheduled ${named(validation.target_home)} vs ${named(validation.target_away)}.`
  );
}

/** Shown after a scout upload whose teams do not fit the fixture: the file is in, but may belong elsewhere. */
export function CheckThisMatch({ validation, onDone }: { validation: ScoutValidation; onDone(): void }) {
  return (
    <div className="dp-check" role="alert">
      <TriangleAlert size={18} className="dp-check__icon" aria-hidden="true" />
      <p className="dp-check__teams">{mismatchText(validation)}</p>
      <p>{ALREADY_UPLOADED}</p>
      <div className="dp-check__buttons">
        <Button onClick={onDone}>Got it</Button>
      </div>
    </div>
  );
}
