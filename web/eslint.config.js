// Lint for the web UI: TypeScript and React hooks rules, and the direction of
// imports between its layers (see ARCHITECTURE.md, web/):
//   app      may import features and core: it composes the program;
//   features (matches/*, teams/*, admin/*) import core and each other's public
//            surface, never another feature's components/ or stores/;
//   core     imports only core.
// Test files may also import the test support in test/, which may import anything.
import js from '@eslint/js';
import boundaries from 'eslint-plugin-boundaries';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';

const TEST_FILES = ['**/*.test.ts', '**/*.test.tsx', '**/*.test-d.ts'];

export default tseslint.config(
  { ignores: ['dist/', 'node_modules/'] },
  js.configs.recommended,
  tseslint.configs.recommended,
  reactHooks.configs.flat.recommended,
  {
    files: ['**/*.{ts,tsx}'],
    languageOptions: { globals: { ...globals.browser } },
    rules: {
      // A leading underscore names a value left out on purpose, as in `({ dropped: _dropped, ...rest })`.
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_', ignoreRestSiblings: true }],
    },
  },
  {
    files: ['*.config.{js,ts}', 'test/**/*.ts'],
    languageOptions: { globals: { ...globals.node } },
  },
  {
    files: ['**/*.{ts,tsx}'],
    plugins: { boundaries },
    settings: {
      'import/resolver': { node: { extensions: ['.ts', '.tsx', '.js', '.json', '.css'] } },
      'boundaries/elements': [
        { type: 'app', pattern: 'app' },
        { type: 'core', pattern: 'core' },
        { type: 'feature', pattern: '(matches|teams|admin)/*', capture: ['area', 'feature'] },
        { type: 'test-support', pattern: 'test' },
      ],
      'boundaries/files': [{ pattern: TEST_FILES, category: 'test' }],
    },
    rules: {
      'boundaries/dependencies': [
        'error',
        {
          default: 'disallow',
          policies: [
            { from: { element: { type: 'app' } }, allow: { to: { element: { types: ['app', 'core', 'feature'] } } } },
            { from: { element: { type: 'core' } }, allow: { to: { element: { type: 'core' } } } },
            { from: { element: { type: 'feature' } }, allow: { to: { element: { types: ['core', 'feature'] } } } },
            {
              from: { element: { type: 'feature' } },
              disallow: {
                to: {
                  element: {
                    type: 'feature',
                    fileInternalPath: '{components,stores}/**',
                    captured: [
                      { area: '!{{ from.element.captured.area }}' },
                      { feature: '!{{ from.element.captured.feature }}' },
                    ],
                  },
                },
              },
              message: "A feature's components and stores are its own; use its api/, hooks/ or root modules",
            },
            { from: { element: { type: 'test-support' } }, allow: { to: { element: { types: ['app', 'core', 'feature', 'test-support'] } } } },
            { from: { file: { categories: 'test' } }, allow: { to: { element: { type: 'test-support' } } } },
          ],
        },
      ],
    },
  },
);
