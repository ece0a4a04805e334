import { endpoints } from '../../core/endpoints/endpoints';
import { exportActionClip } from './api/clipExportApi';
import { exportFailure, savedByHostText, type ExportEnvironment } from './exportEnvironment';
import { exportPadding } from './exportItems';
import { actionClipFilename, EXPORT_TEXTS } from './exportTexts';
import { hostApiUrl } from './exportUrls';

/** The match as the catalogue returns it; only its id and video matter here. */
export interface ClipMatch {
  id: string;
  video_url?: string | null;
}

export interface ClipAction {
  id: string;
  /** Seconds into the match video, from the scout-to-video mapping. */
  videoTime: number;
}

export interface ActionClipRequest {
  match: ClipMatch;
  action: ClipAction;
  paddingBefore: unknown;
  paddingAfter: unknown;
  /** Shown when a failure carries no message of its own. */
  failureText?: string;
}

const isFiniteNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

/**
 * Exports one action as a clip: the host saves it in Downloads, a browser
 * saves the file the server sends. Never throws; every outcome is told to
 * the user through `env.notify`.
 */
export async function exportOneAction(request: ActionClipRequest, env: ExportEnvironment): Promise<void> {
  const { match, action } = request;
  if (!match.video_url) {
    env.notify.warn(EXPORT_TEXTS.noVideo);
    return;
  }
  if (!isFiniteNumber(action.videoTime)) {
    env.notify.error(null, EXPORT_TEXTS.noClipPosition);
    return;
  }
  if (env.platform() === 'android') {
    env.notify.warn(EXPORT_TEXTS.android);
    return;
  }
  const body = { video_time: action.videoTime, padding: exportPadding(request.paddingBefore, request.paddingAfter) };
  const filename = actionClipFilename(action.id);
  try {
    if (env.inHost()) {
      // Checked before the host is asked: it would only come back with a 401.
      const token = env.token();
      if (!token) throw exportFailure(EXPORT_TEXTS.sessionExpired);
      const url = hostApiUrl(endpoints.matches.exportAction(match.id, action.id), env.addresses);
      if (url === null) throw exportFailure(EXPORT_TEXTS.notConfigured);
      await env.hostExport({ method: 'POST', url, body, token, filename });
      env.notify.success(savedByHostText(env.platform()));
    } else {
      const file = await exportActionClip(match.id, action.id, body, env.client);
      env.saveFile(file, filename);
      env.notify.success(EXPORT_TEXTS.clipDownloaded);
    }
  } catch (failure) {
    env.notify.error(failure, request.failureText ?? EXPORT_TEXTS.actionFailed);
  }
}
