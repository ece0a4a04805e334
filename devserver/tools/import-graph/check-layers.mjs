// Checks that the stand-in's imports flow one way: routes → domain → db, with the pure scout
// code, the object store and the HTTP helpers below the domain, and the demo data beside it.
// Exits non-zero with one line per import that breaks a rule.
import { fileURLToPath } from "node:url";
import madge from "madge";

const DEVSERVER = fileURLToPath(new URL("../../", import.meta.url));

/**
 * The folders each folder may import besides itself. Top-level modules count as folders of their
 * own; those not named here (server, main, data-folder) and cli/ wire everything together and may
 * import anything, but nothing in a folder below may import them.
 */
const MAY_IMPORT = {
  "db": [],
  "http": [],
  "scout": ["http"],
  "objects": ["db", "http"],
  "clips": ["http"],
  "domain": ["db", "http", "objects", "scout"],
  "auth": ["db", "domain", "http"],
  "demo": ["db", "domain", "objects", "scout"],
  "routes": ["app-context", "auth", "clips", "demo", "domain", "http", "objects", "scout"],
  "app-context": ["db"],
};

/** Modules that import nothing of ours, so any folder may read them. */
const LEAVES = new Set(["config", "app-version"]);

/** Folders whose subfolders must not reach into each other; each entry is [from, forbidden]. */
const APART = [
  // Sessions and tokens are this service's own; the simulated provider sits on top of them.
  ["auth/session/", "auth/provider/"],
  ["scout/dvw/", "scout/generator/"],
  ["scout/generator/", "scout/dvw/"],
];

const folderOf = (file) => (file.includes("/") ? file.slice(0, file.indexOf("/")) : file.replace(/\.ts$/, ""));

function problems(graph) {
  const found = [];
  for (const [from, targets] of Object.entries(graph)) {
    const source = folderOf(from);
    const allowed = MAY_IMPORT[source];
    for (const to of targets) {
      const target = folderOf(to);
      if (source === "routes" && target === "routes") {
        found.push(`${from} imports ${to}: route modules never import each other`);
      } else if (allowed && target !== source && !LEAVES.has(target) && !allowed.includes(target)) {
        found.push(`${from} imports ${to}: ${source}/ may import only ${[...allowed, ...LEAVES].join(", ")}`);
      }
      for (const [part, forbidden] of APART) {
        if (from.startsWith(part) && to.startsWith(forbidden)) found.push(`${from} imports ${to}: ${part} must not use ${forbidden}`);
      }
    }
  }
  return found;
}

const result = await madge(`${DEVSERVER}src`, {
  fileExtensions: ["ts"],
  tsConfig: `${DEVSERVER}tsconfig.json`,
});
// An import madge could not follow would leave its rule unchecked.
const skipped = result.warnings().skipped;
const found = [...skipped.map((name) => `cannot follow the import of ${name}`), ...problems(result.obj())];
if (found.length > 0) {
  console.error(`Stand-in layering broken:\n  ${found.join("\n  ")}`);
  process.exit(1);
}
console.log(`Stand-in layering holds over ${Object.keys(result.obj()).length} modules.`);
