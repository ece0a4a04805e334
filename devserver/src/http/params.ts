import { z } from "zod";

/** An identifier in a path or query, named in the message when it is empty or too long. */
export const id = (name: string) => z.string().min(1, `${name} must not be empty`).max(100, `${name} is too long`);
