import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { api, type RunningServer, sleep, startServer } from "./support/server.js";
import {
  DEEP_LINK,
  demo,
  LOOPBACK,
  nonceOf,
  openLogin,
  outcomeOf,
  type Provider,
  submitLogin,
  withDatabase,
} from "./support/signin.js";

const WEB = "https://web.example";
const ALREADY_USED = "This sign-in link was already used. Please sign in again.";
const DEACTIVATED = "Your account has been deactivated. Contact an administrator";

describe("the simulated provider's pages", () => {
  let server: RunningServer;

  beforeAll(async () => {
    server = await startServer(["--cors-origins", WEB]);
  });
  afterAll(async () => {
    await server.stop();
  });

  it.each(["google", "apple"] as const)("shows the %s picker with the demo accounts, a free address, Cancel and Decline", async (provider) => {
    const page = await openLogin(server, provider, { redirect_uri: provider === "google" ? LOOPBACK : DEEP_LINK });
    expect(page.status).toBe(200);
    expect(page.headers.get("content-type")).toBe("text/html; charset=utf-8");
    expect(page.headers.get("cache-control")).toBe("no-store");
    expect(page.headers.get("content-security-policy")).toMatch(/default-src 'none'/);
    expect(page.headers.get("x-frame-options")).toBe("DENY");
    expect(page.html).toContain("Rallyscope stand-in sign-in");
    expect(page.html).toContain(`Sign in with ${provider === "google" ? "Google" : "Apple"}`);
    for (const [name, role] of [
      ["Giulia Rossi", "Head coach · Volley Aurora Milano"],
      ["Marco Bianchi", "Admin"],
      ["Stefano Ricci", "Trusted member of an edition"],
      ["Luisa Bruno", "No team yet"],
    ]) {
      expect(page.html).toContain(name);
      expect(page.html).toContain(role);
    }
    expect(page.html).toContain(`value="${demo("coach")}"`);
    expect(page.html).toMatch(/<input type="email" name="email"/);
    expect(page.html).toMatch(/value="cancel">Cancel</);
    expect(page.html).toMatch(/value="decline"[^>]*>Decline</);
    expect(page.html).not.toMatch(/<script/i);
    // Every form carries the same fresh nonce, and a second visit gets another.
    const nonces = [...page.html.matchAll(/name="nonce" value="([^"]+)"/g)].map((m) => m[1]);
    expect(new Set(nonces).size).toBe(1);
    const again = await openLogin(server, provider, { redirect_uri: provider === "google" ? LOOPBACK : DEEP_LINK });
    expect(nonceOf(again.html)).not.toBe(nonces[0]);
  });

  it("escapes what it prints: names from the database, a rejected address, a typed address", async () => {
    withDatabase(server, (db) =>
      db
        .prepare(
          `INSERT INTO users (id, email, first_name, last_name, created_at, updated_at)
           VALUES ('evil-user', 'evil@example.com', '<img src=x onerror=alert(1)>', '"&''', '2025-01-01', '2025-01-01')`,
        )
        .run(),
    );
    const page = await openLogin(server, "google", { redirect_uri: LOOPBACK });
    expect(page.html).not.toContain("<img src=x");
    expect(page.html).toContain("&lt;img src=x onerror=alert(1)&gt;");
    expect(page.html).toContain("&quot;&amp;&#39;");

    const rejected = await openLogin(server, "google", { redirect_uri: `javascript:alert("<script>x</script>")` });
    expect(rejected.status).toBe(400);
    expect(rejected.html).not.toContain("<script>");
    expect(rejected.html).toContain("&lt;script&gt;x&lt;/script&gt;");

    const typed = await submitLogin(server, "google", { nonce: nonceOf(page.html), action: "email", email: `"><script>alert(1)</script>` });
    expect(typed.status).toBe(400);
    expect(typed.html).toContain("Enter an e-mail address");
    expect(typed.html).not.toContain("<script>");
    expect(typed.html).toContain(`value="&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;"`);
  });

  it("skips the picker for a login_hint and redirects at once with a code and a state", async () => {
    const answer = await openLogin(server, "google", { redirect_uri: LOOPBACK, login_hint: ` ${demo("COACH")} ` });
    expect(answer.status).toBe(302);
    expect(answer.headers.get("referrer-policy")).toBe("no-referrer");
    const { base, via, values } = outcomeOf(answer.location);
    expect(base).toBe(LOOPBACK);
    expect(via).toBe("query");
    expect(Object.keys(values).sort()).toEqual(["code", "state"]);
    expect(values.code).toMatch(/^rsc_[A-Za-z0-9_-]{43}$/);
    expect(values.state).toMatch(/^[A-Za-z0-9_-]{16,}$/);
    expect(answer.location).toBe(`${LOOPBACK}?code=${values.code}&state=${values.state}`);

    // A hint that is no address shows the picker instead.
    const page = await openLogin(server, "google", { redirect_uri: LOOPBACK, login_hint: "coach" });
    expect(page.status).toBe(200);
    expect(page.html).toContain("Demo accounts");
  });

  it.each([
    ["the desktop loopback on localhost", "http://localhost:7080/auth/callback"],
    ["the desktop loopback on 127.0.0.1, any port", "http://127.0.0.1:53124/auth/callback"],
    ["the loopback without a port", "http://localhost/auth/callback"],
    ["the program's deep link", DEEP_LINK],
    ["a default browser origin", "http://localhost:5173/auth/callback"],
    ["the desktop page origin", "rs-app://localhost/auth/callback"],
    ["a configured browser origin", `${WEB}/auth/callback`],
    ["a browser origin naming Apple", `${WEB}/auth/callback?provider=apple`],
  ])("accepts %s as the return address", async (_label, redirectUri) => {
    const page = await openLogin(server, "google", { redirect_uri: redirectUri });
    expect(page.status).toBe(200);
    expect(page.html).toContain(redirectUri.replace(/&/g, "&amp;"));
  });

  it.each([
    ["no address", undefined],
    ["an empty address", ""],
    ["another host", "https://evil.example/auth/callback"],
    ["a javascript: address", "javascript:alert(document.cookie)"],
    ["a data: address", "data:text/html,<script>alert(1)</script>"],
    ["a scheme-relative address", "//evil.example/auth/callback"],
    ["a relative path", "/auth/callback"],
    ["a look-alike of localhost", "http://localhost.evil.com/auth/callback"],
    ["a look-alike of a browser origin", "https://web.example.evil.com/auth/callback"],
    ["credentials before the host", "http://evil.com@localhost:7080/auth/callback"],
    ["localhost as the user name", "http://localhost:7080@evil.com/auth/callback"],
    ["a backslash trick", "http://localhost:7080\\@evil.com/auth/callback"],
    ["https on the loopback", "https://localhost:7080/auth/callback"],
    ["another loopback spelling", "http://127.1:7080/auth/callback"],
    ["IPv6 loopback", "http://[::1]:7080/auth/callback"],
    ["upper-case host", "http://LOCALHOST:7080/auth/callback"],
    ["dot segments", "http://localhost:7080/x/../auth/callback"],
    ["another path on the loopback", "http://localhost:7080/steal"],
    ["a trailing slash", "http://localhost:7080/auth/callback/"],
    ["a planted code", "http://localhost:7080/auth/callback?code=planted"],
    ["an unknown provider", "http://localhost:7080/auth/callback?provider=evil"],
    ["a fragment", "http://localhost:7080/auth/callback#x"],
    ["another host in the deep-link scheme", "app.rallyscope.desktop://evil/callback"],
    ["another custom scheme", "evil.app://auth/callback"],
    ["a browser origin with another path", `${WEB}/elsewhere`],
  ])("refuses %s with a 400 page and no redirect, even with a login_hint", async (_label, redirectUri) => {
    for (const provider of ["google", "apple"] as const) {
      const query: Record<string, string> = { login_hint: demo("coach") };
      if (redirectUri !== undefined) query.redirect_uri = redirectUri;
      const answer = await openLogin(server, provider, query);
      expect(answer.status).toBe(400);
      expect(answer.location).toBeNull();
      expect(answer.headers.get("content-type")).toMatch(/^text\/html/);
      expect(answer.html).toContain("not one that Rallyscope uses");
    }
  });

  it("refuses a repeated redirect_uri rather than picking one", async () => {
    const answer = await fetch(
      `${server.url}/api/v1/auth/google/login?redirect_uri=${encodeURIComponent(LOOPBACK)}&redirect_uri=${encodeURIComponent("https://evil.example/auth/callback")}`,
      { redirect: "manual" },
    );
    expect(answer.status).toBe(400);
    expect(answer.headers.get("location")).toBeNull();
  });

  it("posts the picker once, back to the page's own address, whatever the form says", async () => {
    const page = await openLogin(server, "google", { redirect_uri: LOOPBACK });
    const nonce = nonceOf(page.html);
    const picked = await submitLogin(server, "google", {
      nonce,
      action: "account",
      email: demo("scout"),
      redirect_uri: "https://evil.example/auth/callback",
    });
    expect(picked.status).toBe(303);
    const { base, values } = outcomeOf(picked.location);
    expect(base).toBe(LOOPBACK);
    expect(values.code).toMatch(/^rsc_/);

    const replay = await submitLogin(server, "google", { nonce, action: "account", email: demo("coach") });
    expect(replay.status).toBe(400);
    expect(replay.location).toBeNull();
    expect(replay.html).toContain("This sign-in page has expired");
  });

  it.each([
    ["google", "cancel", { error: "login_canceled" }],
    ["google", "decline", { error: "access_denied" }],
    ["apple", "cancel", { error: "login_canceled" }],
    ["apple", "decline", { error: "access_denied" }],
  ] as const)("answers %s %s with the provider's error", async (provider, action, expected) => {
    const redirectUri = provider === "google" ? LOOPBACK : DEEP_LINK;
    const page = await openLogin(server, provider, { redirect_uri: redirectUri });
    const answer = await submitLogin(server, provider, { nonce: nonceOf(page.html), action });
    expect(answer.status).toBe(303);
    const { base, values } = outcomeOf(answer.location);
    expect(base).toBe(redirectUri);
    expect(values).toMatchObject(expected);
    expect(values.code ?? values.access_token ?? values.identity_token).toBeUndefined();
  });

  it.each([
    ["no nonce", "apple", (_nonce: string) => ({ action: "account", email: demo("coach") })],
    ["a made-up nonce", "apple", (_nonce: string) => ({ nonce: "A".repeat(43), action: "account", email: demo("coach") })],
    ["the other provider's nonce", "google", (nonce: string) => ({ nonce, action: "account", email: demo("coach") })],
  ] as const)("refuses a post with %s", async (_label, provider, fields) => {
    const page = await openLogin(server, "apple", { redirect_uri: DEEP_LINK });
    const answer = await submitLogin(server, provider, fields(nonceOf(page.html)));
    expect(answer.status).toBe(400);
    expect(answer.location).toBeNull();
    expect(answer.html).toContain("This sign-in page has expired");
  });

  it("keeps the page usable after a mistyped address", async () => {
    const page = await openLogin(server, "google", { redirect_uri: LOOPBACK });
    const nonce = nonceOf(page.html);
    const wrong = await submitLogin(server, "google", { nonce, action: "email", email: "not an address", first_name: "Ada" });
    expect(wrong.status).toBe(400);
    expect(nonceOf(wrong.html)).toBe(nonce);
    expect(wrong.html).toContain('value="Ada"');
    const right = await submitLogin(server, "google", { nonce, action: "email", email: "ada@example.com" });
    expect(right.status).toBe(303);
  });

  it("still refuses form posts on the JSON API", async () => {
    const answer = await api(server, "/api/v1/refresh-token", {
      method: "POST",
      body: "refresh_token=x",
      headers: { "Content-Type": "application/x-www-form-urlencoded" },
    });
    expect(answer.status).toBe(415);
  });
});

describe("code exchange", () => {
  let server: RunningServer;

  const codeFor = async (email: string, provider: Provider = "google", redirectUri = LOOPBACK, extra: Record<string, string> = {}) => {
    const answer = await openLogin(server, provider, { redirect_uri: redirectUri, login_hint: email, ...extra });
    expect(answer.status).toBe(302);
    return outcomeOf(answer.location).values as { code: string; state: string };
  };
  const exchange = (provider: Provider, query: Record<string, string>) =>
    api(server, `/api/v1/auth/${provider}/callback?${new URLSearchParams(query)}`, { headers: { "User-Agent": "exchange-test/1.0" } });

  beforeAll(async () => {
    server = await startServer();
  });
  afterAll(async () => {
    await server.stop();
  });

  it("exchanges a code once for the tokens of an existing user and records the device", async () => {
    const { code, state } = await codeFor(demo("coach"));
    const first = await exchange("google", { code, state, redirect_uri: LOOPBACK, platform: "linux", app_version: "1.45.0" });
    expect(first.status).toBe(200);
    expect(first.body.data).toEqual({
      exists: true,
      is_whitelisted: true,
      access_token: expect.stringMatching(/^rsa_/),
      refresh_token: expect.stringMatching(/^rsr_/),
      user: { email: demo("coach"), first_name: "Giulia", last_name: "Rossi" },
    });
    const profile = await api(server, "/api/v1/profile", { token: first.body.data.access_token });
    expect(profile.status).toBe(200);
    expect(profile.body.data.email).toBe(demo("coach"));

    const session = withDatabase(server, (db) =>
      db
        .prepare(
          `SELECT s.platform, s.app_version, s.user_agent FROM sessions s JOIN users u ON u.id = s.user_id
            WHERE u.email = ? ORDER BY s.created_at DESC LIMIT 1`,
        )
        .get(demo("coach")),
    );
    expect(session).toEqual({ platform: "linux", app_version: "1.45.0", user_agent: "exchange-test/1.0" });

    const second = await exchange("google", { code, state, redirect_uri: LOOPBACK });
    expect(second.status).toBe(400);
    expect(second.body).toEqual({ message: ALREADY_USED });

    // Codes and tokens travel in addresses; none of them may end up in the log.
    await sleep(100);
    for (const secret of [code, first.body.data.access_token, first.body.data.refresh_token]) {
      expect(server.output()).not.toContain(secret);
    }
  });

  it("refuses a mismatched return address or state without spending the code", async () => {
    const { code, state } = await codeFor(demo("player"));
    const wrongRedirect = await exchange("google", { code, state, redirect_uri: "http://localhost:7081/auth/callback" });
    expect(wrongRedirect.status).toBe(400);
    expect(wrongRedirect.body.message).toMatch(/another return address/);
    const wrongState = await exchange("google", { code, state: "forged", redirect_uri: LOOPBACK });
    expect(wrongState.status).toBe(400);
    expect(wrongState.body.message).toMatch(/does not match/);
    const right = await exchange("google", { code, state, redirect_uri: LOOPBACK });
    expect(right.status).toBe(200);
    expect(right.body.data.user.email).toBe(demo("player"));
  });

  it.each([
    ["no code", { redirect_uri: LOOPBACK }, /code is required/],
    ["no return address", { code: "rsc_x" }, /redirect_uri is required/],
    ["an unknown code", { code: `rsc_${"A".repeat(43)}`, redirect_uri: LOOPBACK }, /not valid/],
    ["a code of another shape", { code: "4/0AbCdEf", redirect_uri: LOOPBACK }, /not valid/],
    ["a bad platform", { code: "rsc_x", redirect_uri: LOOPBACK, platform: "<win>" }, /platform/],
  ])("answers an exchange with %s with 400", async (_label, query, message) => {
    const answer = await exchange("google", query as Record<string, string>);
    expect(answer.status).toBe(400);
    expect(answer.body.message).toMatch(message);
  });

  it("keeps each provider's codes to its own exchange", async () => {
    const google = await codeFor(demo("agent"));
    const atApple = await exchange("apple", { code: google.code, redirect_uri: LOOPBACK });
    expect(atApple.status).toBe(400);
    expect(atApple.body.message).toMatch(/not valid/);

    // Apple answers with a code too when asked, for clients that prefer the exchange.
    const apple = await codeFor(demo("agent"), "apple", `${LOOPBACK}?provider=apple`, { response_type: "code" });
    const answer = await exchange("apple", { code: apple.code, state: apple.state, redirect_uri: `${LOOPBACK}?provider=apple` });
    expect(answer.status).toBe(200);
    expect(answer.body.data).toMatchObject({ exists: true, user: { email: demo("agent") } });
  });

  it.each([
    ["a whitelisted address", demo("invited"), true],
    ["an unknown address", demo("stranger"), false],
  ])("answers %s without an account with an identity to register", async (_label, email, whitelisted) => {
    const page = await openLogin(server, "google", { redirect_uri: LOOPBACK });
    const typed = await submitLogin(server, "google", {
      nonce: nonceOf(page.html),
      action: "email",
      email: email.toUpperCase(),
      first_name: "  Nuova ",
      last_name: "Persona",
    });
    const { code, state } = outcomeOf(typed.location).values as { code: string; state: string };
    const answer = await exchange("google", { code, state, redirect_uri: LOOPBACK, app_version: "1.45.0" });
    expect(answer.status).toBe(200);
    expect(answer.body.data).toEqual({
      exists: false,
      is_whitelisted: whitelisted,
      identity_token: expect.stringMatching(/^rsi_/),
      user: { email, first_name: "Nuova", last_name: "Persona" },
    });
    expect(answer.body.data.access_token).toBeUndefined();
  });

  it("refuses a deactivated account with 403 at the exchange and an error at the Apple redirect", async () => {
    withDatabase(server, (db) => db.prepare("UPDATE users SET is_active = 0 WHERE email = ?").run(demo("guest")));
    const { code, state } = await codeFor(demo("guest"));
    const answer = await exchange("google", { code, state, redirect_uri: LOOPBACK });
    expect(answer.status).toBe(403);
    expect(answer.body.message).toBe(DEACTIVATED);

    const apple = await openLogin(server, "apple", { redirect_uri: DEEP_LINK, login_hint: demo("guest") });
    expect(outcomeOf(apple.location).values).toEqual({ error: DEACTIVATED });
  });
});

describe("Apple results in the redirect", () => {
  let server: RunningServer;

  beforeAll(async () => {
    server = await startServer();
  });
  afterAll(async () => {
    await server.stop();
  });

  it.each([
    [
      "an existing user",
      demo("coach"),
      { exists: "true", whitelisted: "true", email: demo("coach"), first_name: "Giulia", last_name: "Rossi" },
      ["access_token", "refresh_token"],
    ],
    ["a whitelisted new person", demo("invited"), { exists: "false", whitelisted: "true", email: demo("invited") }, ["identity_token"]],
    ["an unknown address", demo("stranger"), { exists: "false", whitelisted: "false", email: demo("stranger") }, ["identity_token"]],
  ])("puts the result for %s in the deep link's fragment", async (_label, email, expected, tokens) => {
    const answer = await openLogin(server, "apple", { redirect_uri: DEEP_LINK, login_hint: email, platform: "linux" });
    expect(answer.status).toBe(302);
    expect(answer.location!.startsWith(`${DEEP_LINK}#`)).toBe(true);
    expect(answer.location).not.toContain("?");
    const { values } = outcomeOf(answer.location);
    expect(Object.keys(values).sort()).toEqual([...Object.keys(expected), ...tokens].sort());
    expect(values).toMatchObject(expected);
    // Percent-encoded throughout: the "@" of the address never appears raw.
    expect(answer.location).toContain(`email=${email.replace("@", "%40")}`);
    if (values.access_token) {
      const profile = await api(server, "/api/v1/profile", { token: values.access_token });
      expect(profile.body.data.email).toBe(email);
    } else {
      expect(values.identity_token).toMatch(/^rsi_[A-Za-z0-9_-]+\.[A-Za-z0-9_-]{43}$/);
    }
  });

  it("puts the result in the query of a browser address and carries typed names", async () => {
    const redirectUri = "http://localhost:5173/auth/callback?provider=apple";
    const page = await openLogin(server, "apple", { redirect_uri: redirectUri });
    const answer = await submitLogin(server, "apple", {
      nonce: nonceOf(page.html),
      action: "email",
      email: "new.face@example.com",
      first_name: "Zoë",
      last_name: "O'Neil & Co",
    });
    expect(answer.status).toBe(303);
    expect(answer.location!.startsWith(`${redirectUri}&identity_token=`)).toBe(true);
    expect(answer.location).toContain("first_name=Zo%C3%AB&last_name=O%27Neil%20%26%20Co");
    const { base, via, values } = outcomeOf(answer.location);
    expect([base, via]).toEqual([redirectUri, "query"]);
    expect(values).toMatchObject({ exists: "false", whitelisted: "false", first_name: "Zoë", last_name: "O'Neil & Co" });
  });

  it("starts the session with the platform the sign-in began on", async () => {
    const answer = await openLogin(server, "apple", { redirect_uri: DEEP_LINK, login_hint: demo("analyst"), platform: "windows" });
    const { values } = outcomeOf(answer.location);
    const platform = withDatabase(server, (db) =>
      db
        .prepare(
          `SELECT s.platform FROM sessions s JOIN users u ON u.id = s.user_id WHERE u.email = ? ORDER BY s.created_at DESC LIMIT 1`,
        )
        .get(demo("analyst")),
    );
    expect(values.access_token).toBeTruthy();
    expect(platform).toEqual({ platform: "windows" });
  });
});

describe("social registration", () => {
  let server: RunningServer;
  const whitelist = (email: string) =>
    withDatabase(server, (db) =>
      db.prepare("INSERT OR IGNORE INTO whitelist (email, created_at) VALUES (?, '2025-01-01T00:00:00.000Z')").run(email),
    );
  const identityFor = async (email: string, provider: Provider = "apple"): Promise<string> => {
    if (provider === "apple") {
      const answer = await openLogin(server, "apple", { redirect_uri: DEEP_LINK, login_hint: email });
      return outcomeOf(answer.location).values.identity_token!;
    }
    const answer = await openLogin(server, "google", { redirect_uri: LOOPBACK, login_hint: email });
    const { code, state } = outcomeOf(answer.location).values as { code: string; state: string };
    const exchanged = await api(server, `/api/v1/auth/google/callback?${new URLSearchParams({ code, state, redirect_uri: LOOPBACK })}`);
    return exchanged.body.data.identity_token;
  };
  const register = (body: Record<string, unknown>) => api(server, "/api/v1/register/social", { method: "POST", json: body });
  const form = (email: string, identity_token: string, extra: Record<string, unknown> = {}) => ({
    email,
    first_name: "Ines",
    last_name: "Vitale",
    identity_token,
    provider: "apple",
    app_version: "1.45.0",
    ...extra,
  });

  beforeAll(async () => {
    server = await startServer();
  });
  afterAll(async () => {
    await server.stop();
  });

  it("creates a whitelisted person's account, signs them in, and takes the token only once", async () => {
    const token = await identityFor(demo("invited"));
    const body = form(demo("invited"), token, { first_name: "  Ines ", last_name: " Vitale  ", gender: "female", platform: "linux" });
    const answer = await register(body);
    expect(answer.status).toBe(200);
    expect(answer.body.data).toEqual({
      access_token: expect.stringMatching(/^rsa_/),
      refresh_token: expect.stringMatching(/^rsr_/),
      user: { email: demo("invited"), first_name: "Ines", last_name: "Vitale" },
    });
    const profile = await api(server, "/api/v1/profile", { token: answer.body.data.access_token });
    expect(profile.status).toBe(200);
    expect(profile.body.data).toMatchObject({
      email: demo("invited"),
      first_name: "Ines",
      last_name: "Vitale",
      gender: "female",
      global_role: "user",
      global_extra_permissions: [],
      is_active: true,
    });

    const reused = await register(body);
    expect(reused.status).toBe(400);
    expect(reused.body.message).toMatch(/already used/);

    // From now on the provider knows the address as an account.
    const again = await openLogin(server, "apple", { redirect_uri: DEEP_LINK, login_hint: demo("invited") });
    expect(outcomeOf(again.location).values).toMatchObject({ exists: "true", first_name: "Ines" });
  });

  it("answers 409 when the account appeared in the meantime", async () => {
    whitelist("twice@example.com");
    const first = await identityFor("twice@example.com", "google");
    const second = await identityFor("twice@example.com", "google");
    expect((await register(form("twice@example.com", first, { provider: "google" }))).status).toBe(200);
    const answer = await register(form("twice@example.com", second, { provider: "google" }));
    expect(answer.status).toBe(409);
    expect(answer.body.message).toMatch(/already exists/);
  });

  it("refuses an address that is not on the whitelist", async () => {
    const token = await identityFor(demo("stranger"));
    const answer = await register(form(demo("stranger"), token));
    expect(answer.status).toBe(403);
    expect(answer.body.message).toBe("This address is not on the whitelist");
  });

  it.each([
    ["a blank first name", { first_name: "   " }, "First name is required"],
    ["no first name", { first_name: undefined }, "First name is required"],
    ["a blank last name", { last_name: "\t" }, "Last name is required"],
    ["no last name", { last_name: undefined }, "Last name is required"],
    ["an unknown gender", { gender: "other" }, "Gender must be male or female"],
    ["an unknown provider", { provider: "facebook" }, "Provider must be google or apple"],
    ["no app version", { app_version: undefined }, "app_version is required"],
    ["no identity token", { identity_token: undefined }, "identity_token is required"],
  ])("refuses %s with 400", async (label, change, message) => {
    const email = `form-${label.replace(/\W+/g, "-")}@example.com`;
    whitelist(email);
    const token = await identityFor(email);
    const answer = await register(form(email, token, change));
    expect(answer.status).toBe(400);
    expect(answer.body.message).toBe(message);
    // Nothing was created: the same person can still register with a good form.
    expect((await register(form(email, token))).status).toBe(200);
  });

  it.each([
    ["another address", (token: string) => form("someone.else@example.com", token)],
    ["another provider", (token: string) => form("match@example.com", token, { provider: "google" })],
    ["a changed payload", (token: string) => form("match@example.com", token.replace(/^rsi_(.)/, (_m, c) => `rsi_${c === "e" ? "f" : "e"}`))],
    ["a changed signature", (token: string) => form("match@example.com", token.slice(0, -2) + (token.endsWith("AA") ? "BB" : "AA"))],
    ["a made-up token", () => form("match@example.com", "rsi_e30.AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")],
  ])("refuses an identity token used for %s", async (_label, build) => {
    whitelist("match@example.com");
    const token = await identityFor("match@example.com");
    const answer = await register(build(token));
    expect(answer.status).toBe(400);
    expect(answer.body.message).toMatch(/Please sign in again/);
  });
});

describe("lifetimes of codes and identity tokens", () => {
  let server: RunningServer;

  beforeAll(async () => {
    server = await startServer(["--code-ttl", "1", "--identity-ttl", "1"]);
  });
  afterAll(async () => {
    await server.stop();
  });

  it("refuses an expired code and an expired identity token with a clear message", async () => {
    const coded = await openLogin(server, "google", { redirect_uri: LOOPBACK, login_hint: demo("coach") });
    const { code, state } = outcomeOf(coded.location).values as { code: string; state: string };
    const identity = await openLogin(server, "apple", { redirect_uri: DEEP_LINK, login_hint: demo("invited") });
    const { identity_token } = outcomeOf(identity.location).values;
    await sleep(1200);

    const exchanged = await api(server, `/api/v1/auth/google/callback?${new URLSearchParams({ code, state, redirect_uri: LOOPBACK })}`);
    expect(exchanged.status).toBe(400);
    expect(exchanged.body.message).toBe("This sign-in link has expired. Please sign in again.");

    const registered = await api(server, "/api/v1/register/social", {
      method: "POST",
      json: { email: demo("invited"), first_name: "Ines", last_name: "Vitale", identity_token, provider: "apple", app_version: "1.45.0" },
    });
    expect(registered.status).toBe(400);
    expect(registered.body.message).toBe("This sign-in has expired. Please sign in again.");
  });
});
