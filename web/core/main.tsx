import { QueryClientProvider } from '@tanstack/react-query';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { App } from './App';
import { queryClient } from './api/queryClient';
import { AuthProvider } from './auth/AuthProvider';
import { installWindowDragging } from './host/dragRegions';
import { followThemeForEdgeColors } from './host/edgeColors';
import { showWindowAfterFirstRender } from './host/showWindow';
import { AppToaster } from './toast/AppToaster';
import './styles.css';

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <QueryClientProvider client={queryClient}>
      <AuthProvider>
        <App />
      </AuthProvider>
      <AppToaster />
    </QueryClientProvider>
  </StrictMode>,
);
showWindowAfterFirstRender();
installWindowDragging();
followThemeForEdgeColors();
