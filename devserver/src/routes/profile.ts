import type { FastifyPluginAsync } from "fastify";
import type { AppContext } from "../app-context.js";
import { caller } from "../auth/session/guard.js";
import { loadProfile, type Profile } from "../domain/users.js";
import { unauthorized } from "../http/errors.js";

export interface ProfileResponse {
  data: Profile;
}

export function profileRoutes(ctx: AppContext): FastifyPluginAsync {
  return async (app) => {
    app.get("/profile", async (request): Promise<ProfileResponse> => {
      const profile = loadProfile(ctx.db, caller(request).userId);
      // The account vanished under a live session: treat it as signed out.
      if (!profile) throw unauthorized();
      return { data: profile };
    });
  };
}
