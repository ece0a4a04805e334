import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { createBrowserRouter } from 'react-router';
import { App } from './App';
import { installWindowDragging } from './host/dragRegions';
import { followThemeForEdgeColors } from './host/edgeColors';
import { showWindowAfterFirstRender } from './host/showWindow';
import { createAppRoutes } from './shell/routes';
import { followUiScale } from './shell/uiScaleStore';
import './styles.css';
import './ui/ui.css';
import './shell/shell.css';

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
