import { FileX2, Upload } from 'lucide-react';
import { Button } from '../../../../core/ui/Button';
import { EmptyState } from '../../../../core/ui/EmptyState';

/** A match without a scout file; who may manage its media can go straight to the upload. */
export function NoScoutData({ onUpload }: { onUpload?: () => void }) {
  if (!onUpload) {
    return <EmptyState icon={FileX2} title="No Scouting Data" description="No scouting data has been attached to this match yet" />;
  }
  return (
    <EmptyState
      icon={FileX2}
      title="No Scouting Data"
      description="Click here or use the menu to upload a scout file"
      action={
        <Button variant="outline" onClick={onUpload}>
          <Upload size={14} aria-hidden="true" />
          Upload Scout File
        </Button>
      }
    />
  );
}
