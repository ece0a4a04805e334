import { useEffect, useState } from 'react';
import { hostBridge } from './host/bridge';

export function App() {
  const [platform, setPlatform] = useState<string>(window.__RS_PLATFORM__ ?? 'web');
  useEffect(() => {
    hostBridge()
      ?.invoke<string>('get_platform')
      .then(setPlatform)
      .catch(() => undefined);
  }, []);
  return (
    <main className="splash">
      <h1>Rallyscope</h1>
      <p data-testid="platform">Running on {platform}</p>
      <p className="route" data-testid="route">{window.location.pathname}</p>
    </main>
  );
}
