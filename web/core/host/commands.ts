// Host commands as the host registers them (lower snake case) and the
// capability-checked plug-in commands of the windowing layer.
export const HOST_COMMANDS = {
  getPlatform: 'get_platform',
  startOauth: 'start_oauth',
  setScreenEdgeBg: 'set_screen_edge_bg',
  fileSize: 'file_size',
  readFileChunk: 'read_file_chunk',
  readFileAsBase64: 'read_file_as_base64',
  relaunch: 'relaunch',
  localVideoExists: 'local_video_exists',
  ensureVideoServer: 'ensure_video_server',
  downloadVideo: 'download_video',
  cancelDownload: 'cancel_download',
  deleteLocalVideo: 'delete_local_video',
  exportClip: 'export_clip',
  uploadFilePart: 'upload_file_part',
  cancelFilePartUpload: 'cancel_file_part_upload',
} as const;

export const PLUGIN_COMMANDS = {
  windowShow: 'plugin:window|show',
  windowStartDragging: 'plugin:window|start_dragging',
  windowToggleMaximize: 'plugin:window|toggle_maximize',
  windowScaleFactor: 'plugin:window|scale_factor',
  dialogMessage: 'plugin:dialog|message',
  dialogOpen: 'plugin:dialog|open',
  openerOpenUrl: 'plugin:opener|open_url',
} as const;

export const HOST_EVENTS = {
  oauthCallback: 'oauth-callback',
  videoDownloadProgress: 'video-download-progress',
  dragDrop: 'drag-drop',
} as const;
