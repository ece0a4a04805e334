import { ShellFrame } from './ShellFrame';

/** Every /app screen that is not full-screen. */
export function AppLayout() {
  return <ShellFrame appControls bottomNav />;
}
