import { Upload, VideoOff } from 'lucide-react';
import './NoMatchVideo.css';

export interface NoMatchVideoProps {
  /** Present for users who may manage the match's media. */
  onUpload?: () => void;
}

/** The video panel of a match without a video. */
export function NoMatchVideo({ onUpload }: NoMatchVideoProps) {
  if (onUpload) {
    return (
      <button type="button" className="pl-no-video pl-no-video--action" onClick={onUpload}>
        <Upload size={28} aria-hidden="true" />
        <span className="pl-no-video__title">No Match Video</span>
        <span className="pl-no-video__text">Click here or use the menu to upload a video file</span>
      </button>
    );
  }
  return (
    <div className="pl-no-video">
      <VideoOff size={28} aria-hidden="true" />
      <span className="pl-no-video__title">No Match Video</span>
      <span className="pl-no-video__text">No video has been attached to this match yet</span>
    </div>
  );
}
