import type { FastifyReply } from "fastify";

const ENTITIES: Record<string, string> = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#39;" };

/** Every value a page prints goes through here, in text and in attributes alike. */
export function escapeHtml(value: unknown): string {
  return String(value ?? "").replace(/[&<>"']/g, (c) => ENTITIES[c]!);
}

/**
 * The provider pages need no script and no outside resource; the policy says so, which keeps an
 * escaping slip from becoming a script. Form posts are not restricted, because the post answers
 * with a redirect to the client's own address. Framing is refused so no other page can dress up
 * the buttons.
 */
const POLICY = "default-src 'none'; style-src 'unsafe-inline'; img-src data:; base-uri 'none'; frame-ancestors 'none'";

/** Headers for anything the sign-in pages answer, redirects included: nothing cached, nothing referred. */
export function signInHeaders(reply: FastifyReply): FastifyReply {
  return reply
    .header("Cache-Control", "no-store")
    .header("Referrer-Policy", "no-referrer")
    .header("X-Content-Type-Options", "nosniff");
}

export function sendHtml(reply: FastifyReply, status: number, html: string): FastifyReply {
  return signInHeaders(reply)
    .code(status)
    .header("Content-Type", "text/html; charset=utf-8")
    .header("Content-Security-Policy", POLICY)
    .header("X-Frame-Options", "DENY")
    .send(html);
}

const STYLE = `
:root { color-scheme: light; --brand: #3875f0; --ink: #111827; --muted: #6b7280; --line: #e5e7eb; }
* { box-sizing: border-box; }
body { margin: 0; min-height: 100vh; display: flex; align-items: flex-start; justify-content: center;
  background: #f3f4f6; color: var(--ink); font: 15px/1.45 system-ui, -apple-system, "Segoe UI", sans-serif; padding: 32px 16px; }
main { width: 100%; max-width: 560px; background: #fff; border: 1px solid var(--line); border-radius: 14px; padding: 28px; }
.badge { display: inline-block; margin: 0 0 12px; padding: 3px 10px; border-radius: 999px; background: #eef2ff;
  color: #3730a3; font-size: 12px; font-weight: 600; letter-spacing: .02em; }
h1 { margin: 0 0 6px; font-size: 22px; }
h2 { margin: 24px 0 8px; font-size: 15px; }
p { margin: 0 0 8px; }
.muted { color: var(--muted); }
.small { font-size: 13px; }
code { font-size: 12px; background: #f3f4f6; padding: 1px 5px; border-radius: 4px; word-break: break-all; }
.notice { margin: 12px 0; padding: 10px 12px; border-radius: 8px; background: #fef2f2; color: #991b1b; }
ul { list-style: none; margin: 0; padding: 0; display: grid; gap: 6px; }
button { font: inherit; cursor: pointer; border-radius: 8px; border: 1px solid var(--line); background: #fff; padding: 8px 14px; }
button:hover { border-color: var(--brand); }
button:focus-visible, input:focus-visible { outline: 2px solid var(--brand); outline-offset: 1px; }
.account { width: 100%; text-align: left; display: grid; grid-template-columns: 1fr auto; gap: 0 12px; }
.account .name { font-weight: 600; }
.account .role { color: var(--muted); font-size: 13px; text-align: right; }
.account .email { color: var(--muted); font-size: 12px; grid-column: 1 / -1; }
.account[data-inactive] { opacity: .6; }
label { display: grid; gap: 4px; font-size: 13px; color: var(--muted); margin-bottom: 10px; }
input { font: inherit; color: var(--ink); border: 1px solid var(--line); border-radius: 8px; padding: 8px 10px; }
.row { display: flex; gap: 10px; flex-wrap: wrap; }
.row > label { flex: 1 1 180px; }
.end { justify-content: flex-end; margin-top: 24px; border-top: 1px solid var(--line); padding-top: 16px; }
.primary { background: var(--brand); border-color: var(--brand); color: #fff; }
`;

/** A whole document around already-escaped body markup. */
export function htmlDocument(title: string, body: string): string {
  return `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="robots" content="noindex">
<title>${escapeHtml(title)}</title>
<style>${STYLE}</style>
</head>
<body>
<main>
${body}
</main>
</body>
</html>
`;
}
