import { Upload } from 'lucide-react';
import { EmptyState } from '../../../../core/ui/EmptyState';

/** Stands in for the upload forms, which come with a later version; it says so plainly. */
export function UploadNotice({ what }: { what: 'scout' | 'video' }) {
  const text = what === 'scout' ? 'Uploading scout files arrives in a later version.' : 'Uploading match videos arrives in a later version.';
  return <EmptyState icon={Upload} title="Not available yet" description={text} />;
}
