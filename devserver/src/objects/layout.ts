import { join } from "node:path";

// What lives where inside the data folder. The database and the secret sit at its top.

/** Objects served under /assets/ (images, videos). */
export const storeDir = (dataDir: string) => join(dataDir, "store");
/** Parts of unfinished multipart uploads; never served. */
export const uploadsDir = (dataDir: string) => join(dataDir, "uploads");
/** Desktop update feed: release.json and the packages it names. */
export const updatesDir = (dataDir: string) => join(dataDir, "updates");
/** Clip exports being cut or waiting for their download; emptied whenever a server starts or stops. */
export const exportsDir = (dataDir: string) => join(dataDir, "exports");
