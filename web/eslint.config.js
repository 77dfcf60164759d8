// ESLint over the page's scripts, the site's own scripts, and the browser tests and
// benchmark; scripts/lint.sh runs it from the top of the tree:
//   web/node_modules/.bin/eslint --config web/eslint.config.js
import js from "@eslint/js";
import globals from "globals";

// CMake writes values into a template at @NAME@: each is read as a number in its place.
const cmakeTemplate = {
  preprocess: (text) => [text.replace(/@[A-Z_]+@/g, "0")],
  postprocess: (messages) => messages.flat(),
};

export default [
  {ignores: ["build/", "web/node_modules/"]},
  js.configs.recommended,
  {rules: {eqeqeq: "error"}},
  // The page's scripts: ES modules, joined into one script for the page.
  {
    files: ["src/platform/browser/*.js", "web/page.js", "web/page_text.js", "web/page_layout.js"],
    languageOptions: {globals: globals.browser},
  },
  {
    files: ["web/service_worker.js"],
    processor: cmakeTemplate,
    languageOptions: {sourceType: "script", globals: globals.serviceworker},
  },
  // What runs in node; the tests' and the benchmark's functions that run inside the page
  // see the browser's names too.
  {
    files: ["web/*.mjs", "web/eslint.config.js", "web/tests/*.mjs", "web/bench/*.mjs"],
    languageOptions: {globals: {...globals.node, ...globals.browser}},
  },
];
