import { useCallback, useEffect, useLayoutEffect, useRef, useState, type SyntheticEvent } from 'react';
import { useAnalysisStore } from '../analysisStore';

interface Resume {
  time: number;
  playing: boolean;
}

const clampTo = (time: number, duration: number) => Math.min(Math.max(0, time), Number.isFinite(duration) && duration > 0 ? duration : Math.max(0, time));

// A play() refused by the engine (no user gesture yet, a source that failed)
// leaves the frame as it is; there is nothing to tell the user.
function play(video: HTMLVideoElement) {
  void video.play()?.catch(() => undefined);
}

/**
 * The `<video>` element's state and the store's requests to it: pending
 * seeks and pauses, the reported position, and a source switch that keeps
 * the place and the play state.
 */
export function usePlayerElement(src: string | null) {
  const videoRef = useRef<HTMLVideoElement | null>(null);
  const [playing, setPlaying] = useState(false);
  const [currentTime, setCurrentTime] = useState(0);
  const [duration, setDuration] = useState(0);
  const seekToTime = useAnalysisStore((state) => state.seekToTime);
  const pauseRequested = useAnalysisStore((state) => state.pauseRequested);

  // The source is set here rather than as a prop: changing it resets the
  // element, so the place must be read first. It is given back on the new
  // source's metadata; a second switch before that keeps the first place,
  // since the video in between never had one of its own.
  const resume = useRef<Resume | null>(null);
  const shown = useRef<{ video: HTMLVideoElement; src: string | null } | null>(null);
  useLayoutEffect(() => {
    const video = videoRef.current;
    if (!video) return;
    const previous = shown.current?.video === video ? shown.current.src : null;
    if (previous === src) return;
    if (previous === null) resume.current = null;
    else if (!resume.current && video.readyState >= HTMLMediaElement.HAVE_METADATA) {
      resume.current = { time: video.currentTime, playing: !video.paused };
    }
    shown.current = { video, src };
    if (src) video.src = src;
    else {
      video.removeAttribute('src');
      video.load();
    }
  }, [src]);

  useEffect(() => {
    const video = videoRef.current;
    if (seekToTime === null) return;
    const { setSeekToTime } = useAnalysisStore.getState();
    setSeekToTime(null);
    if (!video || !Number.isFinite(seekToTime)) return;
    // A later seek replaces a place waiting to be given back.
    resume.current = null;
    video.currentTime = clampTo(seekToTime, video.duration);
    play(video);
  }, [seekToTime]);

  useEffect(() => {
    if (!pauseRequested) return;
    videoRef.current?.pause();
    useAnalysisStore.getState().clearPauseRequest();
  }, [pauseRequested]);

  const togglePlay = useCallback(() => {
    const video = videoRef.current;
    if (!video) return;
    if (video.paused) play(video);
    else video.pause();
  }, []);

  const seekTo = useCallback((time: number) => {
    const video = videoRef.current;
    if (!video || !Number.isFinite(time)) return;
    video.currentTime = clampTo(time, video.duration);
    setCurrentTime(video.currentTime);
  }, []);

  const seekBy = useCallback(
    (seconds: number) => {
      const video = videoRef.current;
      if (video) seekTo(video.currentTime + seconds);
    },
    [seekTo],
  );

  const handlers = {
    onPlay: () => setPlaying(true),
    onPause: () => setPlaying(false),
    onTimeUpdate: (event: SyntheticEvent<HTMLVideoElement>) => {
      const time = event.currentTarget.currentTime;
      setCurrentTime(time);
      useAnalysisStore.getState().setCurrentVideoTime(time);
    },
    onDurationChange: (event: SyntheticEvent<HTMLVideoElement>) => setDuration(event.currentTarget.duration || 0),
    onLoadedMetadata: (event: SyntheticEvent<HTMLVideoElement>) => {
      const video = event.currentTarget;
      setDuration(video.duration || 0);
      const place = resume.current;
      resume.current = null;
      if (!place) return;
      video.currentTime = clampTo(place.time, video.duration);
      if (place.playing) play(video);
    },
    // A broken source leaves the last frame; the user can pick another video.
    onError: () => undefined,
  };

  return { videoRef, playing, currentTime, duration, togglePlay, seekTo, seekBy, handlers };
}
