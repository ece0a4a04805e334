import { useState } from 'react';
import { toast } from '../../../../core/toast/toast';
import type { DecoratedMatch } from '../../../catalogue/types';
import { useStartVideoUpload } from '../../../uploads/hooks/useStartVideoUpload';
import { browserFileSource } from '../../../uploads/uploadSources';
import { SubViewFrame } from './SubViewFrame';
import { UploadForm } from './UploadForm';

export const START_VIDEO_UPLOAD_FAILED = 'Failed to start video upload';

const VIDEO_EXTENSIONS = ['.mp4'] as const;

/** The label the background tasks show for the match: both teams' abbreviations. */
export function videoTaskLabel(match: DecoratedMatch): string {
  return `${match._home_team_name_abbr} vs ${match._away_team_name_abbr}`;
}

/**
 * Picks a match video and hands it to a background upload. The view closes
 * at once: a video can take long to upload and the task panel follows it.
 */
export function VideoUploadSubView({ match, onClose }: { match: DecoratedMatch; onClose(): void }) {
  const start = useStartVideoUpload();
  const [file, setFile] = useState<File | null>(null);

  const send = (picked: File) => {
    onClose();
    // Whatever goes wrong before the task exists is said here; later failures show in the task.
    Promise.resolve()
      .then(() => start(match, browserFileSource(picked), videoTaskLabel(match)))
      .catch((error: unknown) => toast.error(error, START_VIDEO_UPLOAD_FAILED));
  };

  return (
    <SubViewFrame title={(match.videos?.length ?? 0) === 0 ? 'Upload Match Video' : 'Add Match Video'} onBack={onClose}>
      <UploadForm
        text="Upload an MP4 file to synchronize with scout data. Large files are supported and will upload in the background."
        accept={VIDEO_EXTENSIONS}
        file={file}
        onFileChange={setFile}
        submitLabel="Start Upload"
        onSubmit={send}
      />
    </SubViewFrame>
  );
}
