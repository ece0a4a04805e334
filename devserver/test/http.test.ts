import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { openDatabase } from "../src/db/connection.js";
import { api, mint, rawRequest, type RunningServer, startServer } from "./support/server.js";

describe("HTTP surface: CORS, bad input, unknown routes", () => {
  let server: RunningServer;
  let token: string;

  beforeAll(async () => {
    server = await startServer(["--cors-origins", "https://review.example, http://127.0.0.1:4173"]);
    token = mint(server, "coach").access_token;
  });
  afterAll(async () => {
    await server.stop();
  });

  it("answers health once ready", async () => {
    const answer = await api(server, "/api/v1/health");
    expect(answer.status).toBe(200);
    expect(answer.body).toEqual({ data: { status: "ok" } });
  });

  it.each([
    ["rs-app://localhost", true],
    ["http://127.0.0.1:5173", true],
    ["http://localhost:5173", true],
    ["https://review.example", true],
    ["http://127.0.0.1:4173", true],
    ["http://localhost:5174", false],
    ["rs-app://localhost.evil", false],
    ["https://evil.example", false],
    ["null", false],
  ])("allows origin %s: %s", async (origin, allowed) => {
    const answer = await api(server, "/api/v1/profile", { token, headers: { Origin: origin } });
    expect(answer.status).toBe(200);
    expect(answer.headers.get("access-control-allow-origin")).toBe(allowed ? origin : null);
    expect(answer.headers.get("vary")).toMatch(/Origin/);

    const preflight = await api(server, "/api/v1/profile", {
      method: "OPTIONS",
      headers: { Origin: origin, "Access-Control-Request-Method": "PATCH", "Access-Control-Request-Headers": "authorization,content-type" },
    });
    expect(preflight.status).toBe(204);
    if (allowed) {
      expect(preflight.headers.get("access-control-allow-origin")).toBe(origin);
      for (const method of ["GET", "POST", "PUT", "PATCH", "DELETE", "OPTIONS"]) {
        expect(preflight.headers.get("access-control-allow-methods")).toContain(method);
      }
      for (const header of ["Authorization", "Content-Type", "Accept", "Cache-Control", "Pragma"]) {
        expect(preflight.headers.get("access-control-allow-headers")).toContain(header);
      }
    } else {
      expect(preflight.headers.get("access-control-allow-origin")).toBeNull();
      expect(preflight.headers.get("access-control-allow-methods")).toBeNull();
    }
  });

  it("lets the desktop page read failures and range headers", async () => {
    const failure = await api(server, "/api/v1/profile", { headers: { Origin: "rs-app://localhost" } });
    expect(failure.status).toBe(401);
    expect(failure.headers.get("access-control-allow-origin")).toBe("rs-app://localhost");
    const missing = await api(server, "/api/v1/nothing", { headers: { Origin: "rs-app://localhost" } });
    expect(missing.headers.get("access-control-allow-origin")).toBe("rs-app://localhost");
    const video = await fetch(`${server.url}/assets/videos/demo-rally.mp4`, {
      headers: { Origin: "rs-app://localhost", Range: "bytes=0-1" },
    });
    await video.arrayBuffer();
    const exposed = video.headers.get("access-control-expose-headers")!;
    for (const header of ["ETag", "Content-Range", "Content-Length", "Content-Disposition"]) expect(exposed).toContain(header);
  });

  it.each([
    ["invalid JSON", "/api/v1/refresh-token", { body: "{nope", headers: { "Content-Type": "application/json" } }, /not valid JSON/],
    ["truncated JSON", "/api/v1/auth/logout", { body: '{"refresh_token": "', headers: { "Content-Type": "application/json" } }, /not valid JSON/],
    ["a prototype key", "/api/v1/refresh-token", { body: '{"__proto__": {"x": 1}}', headers: { "Content-Type": "application/json" } }, /not valid JSON/],
    ["a JSON string body", "/api/v1/refresh-token", { json: "rsr_token" }, /JSON object/],
    ["a number for a text field", "/api/v1/refresh-token", { json: { refresh_token: 42 } }, /refresh_token must be a string/],
    ["form data instead of JSON", "/api/v1/refresh-token", { body: "refresh_token=x", headers: { "Content-Type": "application/x-www-form-urlencoded" } }, /content type/i],
  ])("answers %s with 400 and a message", async (_label, path, options, message) => {
    const answer = await api(server, path, { method: "POST", ...options });
    expect([400, 415]).toContain(answer.status);
    expect(answer.body.message).toMatch(message);
  });

  it("takes an empty JSON body as no body", async () => {
    const answer = await api(server, "/api/v1/auth/logout", { method: "POST", body: "", headers: { "Content-Type": "application/json" } });
    expect(answer.status).toBe(200);
  });

  // The server answers as soon as the announced length is too large and closes the connection;
  // a client still writing the body then sees EPIPE instead of the answer, now and then.
  it("refuses an oversized JSON body", { retry: 3 }, async () => {
    const answer = await api(server, "/api/v1/refresh-token", { method: "POST", json: { refresh_token: "x".repeat(2 * 1024 * 1024) } });
    expect(answer.status).toBe(413);
    expect(answer.body.message).toMatch(/too large/);
  });

  it.each([
    ["GET", "/api/v1/nothing-here"],
    ["POST", "/api/v1/profile/nothing"],
    ["DELETE", "/api/v1/health"],
    ["GET", "/api/v2/profile"],
    ["GET", "/"],
  ])("answers %s %s with a JSON 404", async (method, path) => {
    const answer = await api(server, path, { method, token });
    expect(answer.status).toBe(404);
    expect(answer.headers.get("content-type")).toMatch(/application\/json/);
    expect(answer.body.message).toContain(path);
  });

  it("answers a malformed URL without falling over", async () => {
    for (const path of ["/api/v1/teams/%E0%A4%A", "/api/v1/teams/%zz"]) {
      const answer = await rawRequest(server, path);
      expect(answer.status).toBe(400);
      expect(JSON.parse(answer.body.toString())).toEqual({ message: "The request URL is malformed" });
    }
  });

  it("is still running and healthy after all of the above", async () => {
    expect(server.alive()).toBe(true);
    expect((await api(server, "/api/v1/health")).status).toBe(200);
    expect(server.output()).not.toMatch(/"level":(50|60)/);
  });
});

describe("unexpected failures", () => {
  let server: RunningServer;
  beforeAll(async () => {
    server = await startServer();
  });
  afterAll(async () => {
    await server.stop();
  });

  it("answers 500 with a generic message, keeps the details in the log and keeps serving", async () => {
    const token = mint(server, "player").access_token;
    const editionId = (await api(server, "/api/v1/editions", { token })).body.data[0].id as string;
    // Break the database under the running server.
    const db = openDatabase(server.dataDir);
    db.exec("DROP TABLE team_participations");
    db.close();

    const answer = await api(server, `/api/v1/teams?edition_id=${editionId}`, { token });
    expect(answer.status).toBe(500);
    expect(answer.body).toEqual({ message: "Something went wrong on our side. Please try again" });
    await new Promise((r) => setTimeout(r, 200));
    expect(server.output()).toMatch(/no such table: team_participations/);
    expect(server.output()).not.toContain(token);

    expect(server.alive()).toBe(true);
    expect((await api(server, "/api/v1/profile", { token })).status).toBe(200);
  });
});
