import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { z } from "zod";
import { APP_VERSION } from "../app-version.js";
import { updatesDir } from "./layout.js";

/** Package file of each platform the desktop program is built for. */
const PACKAGES: Record<string, (version: string) => string> = {
  "linux-x86_64": (v) => `rallyscope-${v}.tar.gz`,
  "windows-x86_64": (v) => `rallyscope-${v}-x64-setup.zip`,
};

/**
 * What an operator (or a test) may put in <data>/updates/release.json to offer a release; every
 * field is optional and missing ones fall back to the version the client already runs.
 */
const releaseFile = z.object({
  version: z.string().regex(/^\d+\.\d+(\.\d+)?$/).optional(),
  notes: z.string().optional(),
  pub_date: z.string().optional(),
  platforms: z.record(z.string(), z.object({ url: z.string().optional(), signature: z.string().optional() })).optional(),
});

export interface UpdateManifest {
  version: string;
  notes: string;
  pub_date: string;
  platforms: Record<string, { signature: string; url: string }>;
}

export function releaseFilePath(dataDir: string): string {
  return join(updatesDir(dataDir), "release.json");
}

/** Read on every request, so a changed release file is offered without a restart. */
export async function updateManifest(dataDir: string, baseUrl: string): Promise<UpdateManifest> {
  let release: z.infer<typeof releaseFile> = {};
  try {
    const text = await readFile(releaseFilePath(dataDir), "utf8");
    const parsed = releaseFile.safeParse(JSON.parse(text));
    if (parsed.success) release = parsed.data;
  } catch {
    // No file or not JSON: offer the current version.
  }
  const version = release.version ?? APP_VERSION;
  const platforms: UpdateManifest["platforms"] = {};
  for (const [platform, packageName] of Object.entries(PACKAGES)) {
    const given = release.platforms?.[platform];
    platforms[platform] = {
      signature: given?.signature ?? "",
      url: given?.url ?? `${baseUrl}/updates/desktop/${packageName(version)}`,
    };
  }
  return {
    version,
    notes: release.notes ?? `Rallyscope ${version}`,
    pub_date: release.pub_date ?? "2025-01-01T00:00:00Z",
    platforms,
  };
}
