import { badRequest } from "./errors.js";

/** One field of a multipart/form-data body; a file field carries the name the client gave it. */
export interface FormField {
  name: string;
  fileName: string | null;
  data: Buffer;
}

const CRLF = Buffer.from("\r\n");
const HEADER_END = Buffer.from("\r\n\r\n");
const UNREADABLE = "The form data could not be read";

function boundaryOf(contentType: string | undefined): Buffer {
  const match = /;\s*boundary=(?:"([^"]{1,70})"|([^\s;"]{1,70}))/i.exec(contentType ?? "");
  if (!match) throw badRequest("The form data has no boundary");
  return Buffer.from(`--${match[1] ?? match[2]}`, "latin1");
}

/** A parameter of Content-Disposition (`name="scout_file"`), quoted or not. */
function parameter(disposition: string, key: string): string | null {
  const match = new RegExp(`;\\s*${key}=(?:"((?:[^"\\\\]|\\\\.)*)"|([^\\s;]+))`, "i").exec(disposition);
  if (!match) return null;
  return match[1] !== undefined ? match[1].replace(/\\(.)/g, "$1") : match[2]!;
}

/**
 * Splits a whole multipart/form-data body into its fields. Field contents stay bytes as sent:
 * a file is never decoded as text here, so a scout file in a legacy code page arrives intact.
 * Header values (field and file names) are read as UTF-8, as browsers send them.
 */
export function parseFormData(body: Buffer, contentType: string | undefined): FormField[] {
  const boundary = boundaryOf(contentType);
  const delimiter = Buffer.concat([CRLF, boundary]);
  const fields: FormField[] = [];
  let at = body.indexOf(boundary);
  if (at < 0) throw badRequest(UNREADABLE);
  for (;;) {
    at += boundary.length;
    // "--" after a boundary closes the body.
    if (body[at] === 0x2d && body[at + 1] === 0x2d) return fields;
    if (body[at] !== 0x0d || body[at + 1] !== 0x0a) throw badRequest(UNREADABLE);
    const headersEnd = body.indexOf(HEADER_END, at);
    if (headersEnd < 0) throw badRequest(UNREADABLE);
    const headers = body.subarray(at + 2, headersEnd).toString("utf8").split("\r\n");
    const disposition = headers.find((line) => /^content-disposition:/i.test(line)) ?? "";
    const name = parameter(disposition, "name");
    const next = body.indexOf(delimiter, headersEnd + HEADER_END.length);
    if (name === null || next < 0) throw badRequest(UNREADABLE);
    fields.push({ name, fileName: parameter(disposition, "filename"), data: body.subarray(headersEnd + HEADER_END.length, next) });
    at = next + CRLF.length;
  }
}

/** The named file field of a form; a 400 naming it when it is missing or not a file. */
export function formFile(body: Buffer, contentType: string | undefined, name: string): { fileName: string; data: Buffer } {
  const field = parseFormData(body, contentType).find((candidate) => candidate.name === name);
  if (!field || field.fileName === null) throw badRequest(`${name} is required: send the file as multipart/form-data`);
  return { fileName: field.fileName, data: field.data };
}
