import { useState } from 'react';
import type { DecoratedMatch } from '../../../catalogue/types';
import type { ScoutValidation } from '../../../uploads/api/scoutUploadApi';
import { useUploadScout } from '../../../uploads/hooks/useUploadScout';
import { CheckThisMatch } from './CheckThisMatch';
import { SubViewFrame } from './SubViewFrame';
import { UploadForm } from './UploadForm';

export interface ScoutUploadSubViewProps {
  match: DecoratedMatch;
  /** The label of the listed file being uploaded again; none for a new file. */
  fileLabel?: string;
  /** The match already has scouted sets. */
  hasSets: boolean;
  onClose(): void;
}

const SCOUT_EXTENSIONS = ['.dvw'] as const;

function scoutUploadText(fileLabel: string | undefined): string {
  return fileLabel
    ? `Upload a new .dvw file for "${fileLabel}". The existing file stays until you delete it.`
    : 'Upload a scout (.dvw) file to add a new scout perspective for this match.';
}

function submitLabel(fileLabel: string | undefined, hasSets: boolean): string {
  if (fileLabel) return 'Upload File';
  return hasSets ? 'Upload Scout' : 'Start Analysis';
}

/**
 * Uploads a scout file for the match. A file whose teams do not fit the
 * fixture is already stored when the answer comes; the view then asks the
 * user to check it instead of closing.
 */
export function ScoutUploadSubView({ match, fileLabel, hasSets, onClose }: ScoutUploadSubViewProps) {
  const upload = useUploadScout();
  const [file, setFile] = useState<File | null>(null);
  const [busy, setBusy] = useState(false);
  const [mismatch, setMismatch] = useState<ScoutValidation | null>(null);

  if (mismatch) {
    return (
      <SubViewFrame title="Check This Match" onBack={onClose}>
        <CheckThisMatch validation={mismatch} onDone={onClose} />
      </SubViewFrame>
    );
  }

  const send = async (picked: File) => {
    setBusy(true);
    // A failed upload has said so in its own toast.
    const validation = await upload(match, picked, { inlineValidation: true });
    setBusy(false);
    if (validation && !validation.matched) setMismatch(validation);
    else onClose();
  };

  return (
    <SubViewFrame title={fileLabel ? `Re-upload: ${fileLabel}` : 'Upload New Scout'} onBack={onClose}>
      <UploadForm
        text={scoutUploadText(fileLabel)}
        accept={SCOUT_EXTENSIONS}
        file={file}
        onFileChange={setFile}
        submitLabel={submitLabel(fileLabel, hasSets)}
        busy={busy}
        onSubmit={(picked) => void send(picked)}
      />
    </SubViewFrame>
  );
}
