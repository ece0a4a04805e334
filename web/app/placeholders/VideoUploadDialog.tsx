import { EditFormModal } from '../../core/ui/EditFormModal';
import { useAnalysisStore } from '../../matches/player/analysisStore';

/** Stands in for the video upload until uploads arrive: it says so plainly. */
export function VideoUploadDialog() {
  const open = useAnalysisStore((state) => state.isVideoUploadDialogOpen);
  const setOpen = useAnalysisStore((state) => state.setVideoUploadDialogOpen);
  return (
    <EditFormModal open={open} onOpenChange={setOpen} title="Upload video">
      <p>Uploading match videos is not available in this version yet.</p>
    </EditFormModal>
  );
}
