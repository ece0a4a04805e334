import clsx from 'clsx';
import { FileText, Upload, X } from 'lucide-react';
import { useId, useRef, useState, type DragEvent } from 'react';
import { formatFileSize } from './fileSize';
import './iconButton.css';
import './FilePicker.css';

export interface FilePickerProps {
  /** Extensions the picker offers and accepts, with their dot: ".dvw", ".mp4". */
  accept: readonly string[];
  file: File | null;
  onFileChange(file: File | null): void;
  label?: string;
  description?: string;
  disabled?: boolean;
  className?: string;
}

/** Whether the file's name ends with one of the extensions, ignoring case. */
export function acceptsFile(name: string, accept: readonly string[]): boolean {
  const lower = name.toLowerCase();
  return accept.some((extension) => lower.endsWith(extension.toLowerCase()));
}

const carriesFiles = (event: DragEvent) => Array.from(event.dataTransfer?.types ?? []).includes('Files');

/**
 * One file, picked through the system's chooser or dropped on the zone; once
 * chosen it shows its name and size and can be removed again. A dropped file
 * of another kind is ignored, as the chooser would not have offered it.
 */
export function FilePicker({ accept, file, onFileChange, label = 'Upload file', description, disabled = false, className }: FilePickerProps) {
  const inputId = useId();
  const input = useRef<HTMLInputElement>(null);
  const [dragging, setDragging] = useState(false);

  const choose = (picked: File | undefined) => {
    if (picked && acceptsFile(picked.name, accept)) onFileChange(picked);
  };

  if (file) {
    return (
      <div className={clsx('ui-file-picker ui-file-picker--chosen', className)}>
        <FileText size={18} className="ui-file-picker__icon" aria-hidden="true" />
        <div className="ui-file-picker__file">
          <span className="ui-file-picker__name">{file.name}</span>
          <span className="ui-file-picker__meta">
            {formatFileSize(file.size)} • 100% loaded
          </span>
        </div>
        <button
          type="button"
          className="ui-icon-button"
          aria-label="Remove file"
          title="Remove file"
          disabled={disabled}
          onClick={() => onFileChange(null)}
        >
          <X size={15} aria-hidden="true" />
        </button>
      </div>
    );
  }

  return (
    <div
      className={clsx('ui-file-picker', dragging && 'ui-file-picker--dragging', disabled && 'ui-file-picker--disabled', className)}
      onDragEnter={(event) => {
        if (disabled || !carriesFiles(event)) return;
        event.preventDefault();
        setDragging(true);
      }}
      onDragOver={(event) => {
        if (disabled || !carriesFiles(event)) return;
        event.preventDefault();
        event.dataTransfer.dropEffect = 'copy';
      }}
      onDragLeave={() => setDragging(false)}
      onDrop={(event) => {
        if (disabled || !carriesFiles(event)) return;
        event.preventDefault();
        setDragging(false);
        choose(event.dataTransfer.files[0]);
      }}
    >
      <input
        ref={input}
        id={inputId}
        type="file"
        accept={accept.join(',')}
        className="sr-only"
        tabIndex={-1}
        disabled={disabled}
        onChange={(event) => {
          choose(event.target.files?.[0]);
          // The same file picked again after a removal must fire a change again.
          event.target.value = '';
        }}
      />
      <button type="button" className="ui-file-picker__zone" disabled={disabled} onClick={() => input.current?.click()}>
        <Upload size={20} aria-hidden="true" />
        <span className="ui-file-picker__label">{label}</span>
        {description && <span className="ui-file-picker__description">{description}</span>}
      </button>
    </div>
  );
}
