import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { createBrowserRouter } from 'react-router';
import { App } from './App';
import { installWindowDragging } from '../core/host/dragRegions';
import { followThemeForEdgeColors } from '../core/host/edgeColors';
import { showWindowAfterFirstRender } from '../core/host/showWindow';
import { createAppRoutes } from './routes/routes';
import { followUiScale } from '../core/shell/uiScaleStore';
import './global.css';
import '../core/ui/ui.css';
import '../core/shell/shell.css';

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
