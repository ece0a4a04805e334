import { ShellFrame } from './ShellFrame';

/** Match analysis, playlist, analytics, player profile: all the room, never the bottom navigation. */
export function FullScreenLayout() {
  return <ShellFrame appControls bottomNav={false} />;
}
