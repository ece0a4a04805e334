/** The sign-in providers a person can come through; both halves of auth/ name them. */
export type Provider = "google" | "apple";
export const PROVIDERS: readonly Provider[] = ["google", "apple"];
