// ESLint for the page's modules, its service worker and the page's Node scripts (build,
// server, tests, benchmarks); run by tests/lint.test.mjs.
import js from '@eslint/js';
import globals from 'globals';

export default [
    { ignores: ['node_modules/**'] },
    js.configs.recommended,
    {
        files: ['page/js/**/*.js'],
        languageOptions: { ecmaVersion: 2024, sourceType: 'module', globals: { ...globals.browser } },
    },
    {
        files: ['page/sw.js'],
        languageOptions: { ecmaVersion: 2024, sourceType: 'module', globals: { ...globals.serviceworker } },
    },
    {
        files: ['**/*.mjs'],
        languageOptions: { ecmaVersion: 2024, sourceType: 'module', globals: { ...globals.node } },
    },
    {
        // The browser tests run functions inside the page.
        files: ['tests/**/*.mjs', 'bench/**/*.mjs'],
        languageOptions: { globals: { ...globals.node, ...globals.browser } },
    },
];
