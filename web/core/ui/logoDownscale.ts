// Logos are shown at 48 px at most; a multi-megabyte photo as a logo only
// slows every list that shows it. Big pictures are shrunk before upload.

/** Files up to this size go up as they are. */
export const LOGO_PASS_THROUGH_BYTES = 200 * 1024;
/** Longest side of a shrunk logo. */
export const LOGO_MAX_SIDE_PX = 512;
export const JPEG_QUALITY = 0.9;

export interface PickedImage {
  name: string;
  type: string;
  size: number;
}

/** Whether a picked file must go through decoding at all. */
export function needsDownscaleCheck(file: PickedImage): boolean {
  if (file.type === 'image/svg+xml' || /\.svg$/i.test(file.name)) return false;
  return file.size > LOGO_PASS_THROUGH_BYTES;
}

/** The target size, or null when the longer side is already small enough. */
export function downscaledSize(width: number, height: number, maxSide: number = LOGO_MAX_SIDE_PX): { width: number; height: number } | null {
  const longer = Math.max(width, height);
  if (longer <= maxSide) return null;
  const factor = maxSide / longer;
  return {
    width: Math.max(1, Math.round(width * factor)),
    height: Math.max(1, Math.round(height * factor)),
  };
}

/** PNG keeps its transparency; everything else becomes a JPEG. */
export function encodingFor(type: string): { type: 'image/png' | 'image/jpeg'; extension: '.png' | '.jpg'; quality?: number } {
  return type === 'image/png'
    ? { type: 'image/png', extension: '.png' }
    : { type: 'image/jpeg', extension: '.jpg', quality: JPEG_QUALITY };
}

/** "photo.final.HEIC" → "photo.final.jpg"; a name without an extension gets one. */
export function withExtension(name: string, extension: string): string {
  const dot = name.lastIndexOf('.');
  const stem = dot > 0 ? name.slice(0, dot) : name;
  return `${stem}${extension}`;
}

export interface DecodedImage {
  width: number;
  height: number;
  /** Whatever the codec needs to draw the picture again. */
  source: unknown;
}

/** How pictures are decoded and re-encoded; the page's canvas in the app, a fake in tests. */
export interface ImageCodec {
  decode(file: File): Promise<DecodedImage>;
  encode(image: DecodedImage, width: number, height: number, type: string, quality?: number): Promise<Blob | null>;
}

/**
 * The file to upload for a picked logo: the picked one unless shrinking it
 * gave a smaller file. Any failure along the way keeps the picked file.
 */
export async function prepareLogoFile(file: File, codec: ImageCodec = canvasCodec): Promise<File> {
  if (!needsDownscaleCheck(file)) return file;
  try {
    const image = await codec.decode(file);
    const size = downscaledSize(image.width, image.height);
    if (!size) return file;
    const encoding = encodingFor(file.type);
    const blob = await codec.encode(image, size.width, size.height, encoding.type, encoding.quality);
    if (!blob || blob.size >= file.size) return file;
    return new File([blob], withExtension(file.name, encoding.extension), { type: encoding.type, lastModified: file.lastModified });
  } catch {
    return file;
  }
}

export const canvasCodec: ImageCodec = {
  // Every web view the program runs in decodes with createImageBitmap; where
  // it is missing, failing at once beats waiting on an image that never loads.
  async decode(file) {
    if (typeof createImageBitmap !== 'function') throw new Error('This page cannot decode pictures');
    const bitmap = await createImageBitmap(file);
    return { width: bitmap.width, height: bitmap.height, source: bitmap };
  },
  encode(image, width, height, type, quality) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d');
    if (!context) return Promise.resolve(null);
    context.imageSmoothingQuality = 'high';
    context.drawImage(image.source as CanvasImageSource, 0, 0, width, height);
    return new Promise((resolve) => canvas.toBlob(resolve, type, quality));
  },
};
