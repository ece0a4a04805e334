// What ffprobe reads in a saved clip: its length and its streams, so a test
// can tell a playable video from a file that only has the right name.

import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

const run = promisify(execFile);

/** `{ duration, videoStreams, width, height }` of the media file at `path`; fails when ffprobe cannot read it. */
export async function probeMedia(path) {
  const { stdout } = await run('ffprobe', [
    '-v', 'error',
    '-show_entries', 'format=duration:stream=codec_type,width,height',
    '-of', 'json',
    path,
  ]);
  const { format, streams = [] } = JSON.parse(stdout);
  const videos = streams.filter((stream) => stream.codec_type === 'video');
  return {
    duration: Number(format?.duration),
    videoStreams: videos.length,
    width: videos[0]?.width ?? 0,
    height: videos[0]?.height ?? 0,
  };
}
