// The global sheet comes first, so every component's own sheet can build on it.
import './global.css';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { createBrowserRouter } from 'react-router';
import { App } from './App';
import { installWindowDragging } from '../core/host/dragRegions';
import { followThemeForEdgeColors } from '../core/host/edgeColors';
import { showWindowAfterFirstRender } from '../core/host/showWindow';
import { createAppRoutes } from './routes/routes';
import { followUiScale } from '../core/shell/uiScaleStore';

const router = createBrowserRouter(createAppRoutes(), { basename: '/' });

followUiScale();
createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <App router={router} />
  </StrictMode>,
);
showWindowAfterFirstRender();
installWindowDragging();
followThemeForEdgeColors();
