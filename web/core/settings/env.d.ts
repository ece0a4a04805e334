// Build-time variables that Vite inlines; each one overrides a default in settings.ts.
interface ImportMetaEnv {
  readonly VITE_API_BASE_URL?: string;
  readonly VITE_API_PROXY_TARGET?: string;
  readonly VITE_ASSETS_URL?: string;
  readonly VITE_GOOGLE_IOS_REDIRECT_URI?: string;
  readonly VITE_GOOGLE_ANDROID_REDIRECT_URI?: string;
  readonly VITE_APPLE_IOS_REDIRECT_URI?: string;
  readonly VITE_APPLE_DESKTOP_REDIRECT_URI?: string;
}

interface ImportMeta {
  readonly env: ImportMetaEnv;
}
