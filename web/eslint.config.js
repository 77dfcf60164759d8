// ESLint over the page's scripts, the site's own scripts, and the browser tests and
// benchmark; scripts/lint.sh runs it from the top of the tree:
//   web/node_modules/.bin/eslint --config web/eslint.config.js
import js from "@eslint/js";
import globals from "globals";

export default [
  {ignores: ["build/", "web/node_modules/"]},
  js.configs.recommended,
  {rules: {eqeqeq: "error"}},
  // The page's scripts and its service worker's: ES modules, joined into one script for
  // each (the download is in both).
  {
    files: ["src/platform/browser/*.js", "web/page.js", "web/page_text.js", "web/page_layout.js"],
    languageOptions: {globals: globals.browser},
  },
  {
    files: ["web/service_worker.js"],
    languageOptions: {globals: globals.serviceworker},
  },
  // What runs in node; the tests' and the benchmark's functions that run inside the page
  // see the browser's names too.
  {
    files: ["web/*.mjs", "web/eslint.config.js", "web/tests/*.mjs", "web/bench/*.mjs"],
    languageOptions: {globals: {...globals.node, ...globals.browser}},
  },
];
