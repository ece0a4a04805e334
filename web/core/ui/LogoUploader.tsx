import clsx from 'clsx';
import { ImageUp } from 'lucide-react';
import { useEffect, useId, useRef, useState } from 'react';
import { Button } from './Button';
import { imageUrl } from './imageSource';
import { badgeLetter } from './initials';
import { prepareLogoFile, type ImageCodec } from './logoDownscale';
import { useLoadableImage } from './useLoadableImage';
import './LogoUploader.css';

export interface LogoUploaderProps {
  /** The stored logo, shown until another file is picked. */
  currentImage?: string | null;
  /** The name whose first letter stands in for a missing logo. */
  fallbackName?: string | null;
  /** Receives the picked file, shrunk when that made it smaller. */
  onFileSelected(file: File): void;
  label?: string;
  disabled?: boolean;
  codec?: ImageCodec;
  className?: string;
}

export function LogoUploader({
  currentImage,
  fallbackName,
  onFileSelected,
  label = 'Upload Logo',
  disabled = false,
  codec,
  className,
}: LogoUploaderProps) {
  const inputId = useId();
  const input = useRef<HTMLInputElement>(null);
  const [pickedUrl, setPickedUrl] = useState<string | null>(null);
  const [preparing, setPreparing] = useState(false);
  const current = useLoadableImage(imageUrl(currentImage));
  const preview = pickedUrl ?? current.src;

  useEffect(() => () => {
    if (pickedUrl) URL.revokeObjectURL(pickedUrl);
  }, [pickedUrl]);

  const pick = async (file: File | undefined) => {
    if (!file) return;
    setPreparing(true);
    try {
      const prepared = await prepareLogoFile(file, codec);
      setPickedUrl(typeof URL.createObjectURL === 'function' ? URL.createObjectURL(prepared) : null);
      onFileSelected(prepared);
    } finally {
      setPreparing(false);
      // The same file picked again must fire a change again.
      if (input.current) input.current.value = '';
    }
  };

  return (
    <div className={clsx('ui-logo-uploader', className)}>
      <span className="ui-logo-uploader__preview" aria-hidden="true">
        {preview ? <img src={preview} alt="" onError={pickedUrl ? undefined : current.onError} /> : badgeLetter(fallbackName)}
      </span>
      <input
        ref={input}
        id={inputId}
        type="file"
        aria-label={label}
        accept="image/*"
        className="sr-only"
        disabled={disabled || preparing}
        onChange={(event) => void pick(event.target.files?.[0])}
      />
      <Button variant="outline" size="sm" loading={preparing} disabled={disabled} onClick={() => input.current?.click()}>
        {!preparing && <ImageUp size={14} aria-hidden="true" />}
        {label}
      </Button>
    </div>
  );
}
