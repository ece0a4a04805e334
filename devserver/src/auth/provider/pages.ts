import type { SignInAccount } from "../../domain/users.js";
import { escapeHtml as e, htmlDocument } from "../../http/html.js";
import type { Provider } from "../providers.js";

export const PAGE_TITLE = "Rallyscope stand-in sign-in";

const PROVIDER_NAME: Record<Provider, string> = { google: "Google", apple: "Apple" };

function roleLabel(account: SignInAccount): string {
  if (account.global_role === "super_admin") return "Super admin";
  if (account.global_role === "admin") return "Admin";
  if (account.team_role === "trusted_member") return "Trusted member of an edition";
  if (!account.team_role) return "No team yet";
  const role = account.team_role.replace(/_/g, " ");
  const label = role.charAt(0).toUpperCase() + role.slice(1);
  return account.team_name ? `${label} · ${account.team_name}` : label;
}

function accountButton(account: SignInAccount): string {
  const name = `${account.first_name} ${account.last_name}`.trim() || account.email;
  const role = roleLabel(account) + (account.is_active ? "" : " · deactivated");
  return `<li><button class="account" type="submit" name="email" value="${e(account.email)}"${account.is_active ? "" : " data-inactive"}>
<span class="name">${e(name)}</span><span class="role">${e(role)}</span><span class="email">${e(account.email)}</span>
</button></li>`;
}

export interface PickerPage {
  provider: Provider;
  /** Where the forms post: this page's own path. */
  action: string;
  nonce: string;
  redirectUri: string;
  accounts: SignInAccount[];
  /** Examples for the free address field: one that may register, one that may not. */
  examples: { whitelisted: string; unknown: string };
  notice?: string;
  typed?: { email: string; firstName: string; lastName: string };
}

/** The simulated provider: pick a demo account, or type any address, or back out. */
export function pickerPage(page: PickerPage): string {
  const nonce = `<input type="hidden" name="nonce" value="${e(page.nonce)}">`;
  const typed = page.typed ?? { email: "", firstName: "", lastName: "" };
  const body = `<p class="badge">${e(PAGE_TITLE)}</p>
<h1>Sign in with ${e(PROVIDER_NAME[page.provider])}</h1>
<p class="muted">A simulated provider for local use: no password, and nothing leaves this computer.</p>
<p class="muted small">Afterwards you return to <code>${e(page.redirectUri)}</code></p>
${page.notice ? `<p class="notice" role="alert">${e(page.notice)}</p>` : ""}
<form method="post" action="${e(page.action)}">
${nonce}<input type="hidden" name="action" value="account">
<h2>Demo accounts</h2>
<ul>
${page.accounts.map(accountButton).join("\n")}
</ul>
</form>
<form method="post" action="${e(page.action)}">
${nonce}
<h2>Another address</h2>
<p class="muted small">An address without an account goes on to registration when it is whitelisted
(try <code>${e(page.examples.whitelisted)}</code>) and to the waitlist otherwise (try <code>${e(page.examples.unknown)}</code>).</p>
<label>E-mail address<input type="email" name="email" required maxlength="254" autocomplete="off" value="${e(typed.email)}"></label>
<div class="row">
<label>First name (optional)<input name="first_name" maxlength="100" autocomplete="off" value="${e(typed.firstName)}"></label>
<label>Last name (optional)<input name="last_name" maxlength="100" autocomplete="off" value="${e(typed.lastName)}"></label>
</div>
<button class="primary" type="submit" name="action" value="email">Continue</button>
</form>
<form method="post" action="${e(page.action)}" class="row end">
${nonce}
<button type="submit" name="action" value="decline" title="Answer as a provider that refused access">Decline</button>
<button type="submit" name="action" value="cancel">Cancel</button>
</form>`;
  return htmlDocument(PAGE_TITLE, body);
}

/** A dead end that says why, without sending the browser anywhere. */
export function problemPage(title: string, message: string, detail?: string): string {
  const body = `<p class="badge">${e(PAGE_TITLE)}</p>
<h1>${e(title)}</h1>
<p>${e(message)}</p>
${detail ? `<p class="muted small"><code>${e(detail)}</code></p>` : ""}
<p class="muted small">Close this window and start signing in again from Rallyscope.</p>`;
  return htmlDocument(`${title} · ${PAGE_TITLE}`, body);
}
