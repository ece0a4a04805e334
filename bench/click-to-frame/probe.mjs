// The part of the bench that runs inside a page, the same text in both
// engines: it is turned into source with toString() and installed as
// window.__clickBench, so no build step and no page of our own is needed.
//
// A seek is timed from the moment currentTime is set until the first frame at
// the target is presented. Where the engine has requestVideoFrameCallback, that
// is the first frame callback whose media time covers the target; otherwise it
// is the next animation frame after `seeked`.

export function installProbe() {
  if (window.__clickBench) return window.__clickBench.signal;
  const hasFrameCallback = 'requestVideoFrameCallback' in HTMLVideoElement.prototype;
  const signal = hasFrameCallback ? 'requestVideoFrameCallback' : 'seeked + requestAnimationFrame';
  const videos = new Map();
  const SEEK_GIVE_UP_MS = 15_000;
  const OPEN_GIVE_UP_MS = 30_000;

  // The player of a real screen sits in the page, visible; frames of a video
  // that is off screen may never be presented. Two columns of 640 x 360 over
  // the page.
  function place(video, index) {
    Object.assign(video.style, {
      position: 'fixed',
      left: `${(index % 2) * 640}px`,
      top: `${Math.floor(index / 2) * 360}px`,
      width: '640px',
      height: '360px',
      zIndex: '2147483647',
      background: 'black',
    });
  }

  // Resolves once the video has metadata and its first frame is on screen.
  function open(id, src) {
    return new Promise((resolve) => {
      const video = document.createElement('video');
      video.muted = true;
      video.preload = 'auto';
      video.playsInline = true;
      place(video, videos.size);
      videos.set(id, video);
      const timer = setTimeout(() => resolve({ error: `no first frame within ${OPEN_GIVE_UP_MS} ms, readyState ${video.readyState}` }), OPEN_GIVE_UP_MS);
      video.addEventListener('error', () => {
        clearTimeout(timer);
        resolve({ error: `media error ${video.error?.code}: ${video.error?.message ?? ''}` });
      });
      video.addEventListener('loadeddata', () => {
        requestAnimationFrame(() => {
          clearTimeout(timer);
          resolve({ duration: video.duration, width: video.videoWidth, height: video.videoHeight });
        });
      }, { once: true });
      document.body.appendChild(video);
      video.src = src;
    });
  }

  // One seek of a paused video. Frames presented on the way that are not at
  // the target (the old one, say) are skipped; they are listed in `skipped`.
  // A frame is at the target when its media time is within `tolerance`: the
  // engines do not agree on what media time a frame reports (WebKit's is the
  // seek position shifted by the decoder's reordering delay, two frames here),
  // but a frame left over from before the seek is seconds away.
  function seek(id, target, tolerance) {
    const video = videos.get(id);
    return new Promise((resolve) => {
      const skipped = [];
      let began;
      const timer = setTimeout(() => resolve({ error: `no frame at ${target} within ${SEEK_GIVE_UP_MS} ms`, skipped,
                                               currentTime: video.currentTime, readyState: video.readyState }),
                               SEEK_GIVE_UP_MS);
      const finish = (mediaTime) => {
        const ms = performance.now() - began;
        clearTimeout(timer);
        resolve({ ms, mediaTime, skipped });
      };
      if (hasFrameCallback) {
        const onFrame = (_now, metadata) => {
          if (Math.abs(metadata.mediaTime - target) <= tolerance) finish(metadata.mediaTime);
          else {
            skipped.push(metadata.mediaTime);
            video.requestVideoFrameCallback(onFrame);
          }
        };
        video.requestVideoFrameCallback(onFrame);
      } else {
        video.addEventListener('seeked', () => requestAnimationFrame(() => finish(video.currentTime)), { once: true });
      }
      began = performance.now();
      video.currentTime = target;
    });
  }

  window.__clickBench = { signal, open, seek };
  return signal;
}
