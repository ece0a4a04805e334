import { Button } from '../../../../core/ui/Button';
import { FilePicker } from '../../../../core/ui/FilePicker';
import './UploadForm.css';

export interface UploadFormProps {
  text: string;
  accept: readonly string[];
  file: File | null;
  onFileChange(file: File | null): void;
  submitLabel: string;
  busy?: boolean;
  onSubmit(file: File): void;
}

/** What an upload sub-view asks for: one file, then the button that sends it. */
export function UploadForm({ text, accept, file, onFileChange, submitLabel, busy = false, onSubmit }: UploadFormProps) {
  return (
    <div className="dp-upload">
      <p className="dp-upload__text">{text}</p>
      <FilePicker accept={accept} file={file} onFileChange={onFileChange} disabled={busy} />
      <div className="dp-upload__buttons">
        <Button loading={busy} disabled={!file} onClick={() => file && onSubmit(file)}>
          {submitLabel}
        </Button>
      </div>
    </div>
  );
}
