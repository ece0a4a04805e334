import { describe, expect, it } from "vitest";
import { ConfigError, loadConfig } from "../src/config.js";
import { partFaults } from "../src/objects/part-faults.js";

const run = (share: number, count: number) => {
  const faults = partFaults(() => share);
  return Array.from({ length: count }, () => faults.next());
};

describe("injected part PUT failures", () => {
  it.each([
    [0, 0],
    [0.1, 10],
    [0.3, 30],
    [0.5, 50],
    [1, 100],
  ])("fails a share of %s in %s of 100 PUTs, the first one included when any", (share, failures) => {
    const outcomes = run(share, 100);
    expect(outcomes.filter((outcome) => outcome !== "none")).toHaveLength(failures);
    if (failures > 0) expect(outcomes[0]).toBe("server-error");
  });

  it("alternates a 500 and a missing ETag, and below one half never fails two PUTs in a row", () => {
    const failed = run(0.3, 40).map((outcome, index) => ({ outcome, index })).filter(({ outcome }) => outcome !== "none");
    expect(failed.map(({ outcome }) => outcome)).toEqual(failed.map((_, i) => (i % 2 === 0 ? "server-error" : "missing-etag")));
    failed.slice(1).forEach(({ index }, i) => expect(index - failed[i]!.index).toBeGreaterThan(1));
  });

  it("follows a share changed while running", () => {
    let share = 0;
    const faults = partFaults(() => share);
    expect(faults.next()).toBe("none");
    share = 1;
    expect([faults.next(), faults.next()]).toEqual(["server-error", "missing-etag"]);
  });

  it.each([
    [[], {}, 0],
    [["--fault-part-put", "0.3"], {}, 0.3],
    [[], { RS_FAULT_PART_PUT: ".25" }, 0.25],
    [[], { RS_FAULT_PART_PUT: "1" }, 1],
  ])("reads the share from %j and %j", (argv, env, share) => {
    expect(loadConfig([...argv, "--secret", "x".repeat(32)], env).faultPartPut).toBe(share);
  });

  it.each(["1.5", "-0.1", "a lot", "30%"])("refuses the share %j", (text) => {
    expect(() => loadConfig(["--fault-part-put", text, "--secret", "x".repeat(32)], {})).toThrow(ConfigError);
  });
});
