import { useCallback } from 'react';
import { useNavigate } from 'react-router';

/** The given action, else one step back in the history. */
export function useGoBack(onBack?: () => void): () => void {
  const navigate = useNavigate();
  return useCallback(() => {
    if (onBack) onBack();
    else void navigate(-1);
  }, [navigate, onBack]);
}
