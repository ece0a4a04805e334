import { ShellFrame } from './ShellFrame';

/** Pages anyone may read, signed in or not. */
export function PublicPageLayout() {
  return <ShellFrame appControls={false} bottomNav={false} />;
}
