// The page keys its look and behaviour to roles and hints, never to object names or paths:
// a renamed object keeps its look. Every role and hint the page names exists in the scene
// files, so a dropped role fails here, not silently on a phone.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { roles, hints } from '../page/js/roles.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const contentDir = path.resolve(here, '..', '..', 'content');
const pageDir = path.resolve(here, '..', 'page');

// Where the page may still name a path, and why.
const allowedPaths = new Map([
    // The root every interface path starts from: the snapshot lists the objects under the
    // scene roots named Canvas, and the page nests its elements below it.
    ['js/ui.js', new Set(['/Canvas'])],
]);

// Roles and hints of every object in the scene files.
export function contentRoles(dir = contentDir) {
    const found = { role: new Set(), hint: new Set() };
    const walk = (objects) => {
        for (const o of objects ?? []) {
            for (const c of o.components ?? []) {
                if (c.type !== 'UiRole') continue;
                if (c.role) found.role.add(c.role);
                if (c.hint) found.hint.add(c.hint);
            }
            walk(o.children);
        }
    };
    const files = (d) => fs.readdirSync(d, { withFileTypes: true }).flatMap((e) => (e.isDirectory() ? files(path.join(d, e.name)) : e.name.endsWith('.json') ? [path.join(d, e.name)] : []));
    for (const file of files(dir)) walk(JSON.parse(fs.readFileSync(file, 'utf8')).objects);
    return found;
}

// What a style sheet or script keys to: `data-role` and `data-hint` values in selectors; and
// what it must not key to: `data-name` and `data-path` selectors, reads of an element's
// `dataset.name` or `dataset.path`, and interface paths in literals ('/Canvas/...') and
// patterns (`/^\/Canvas\/...`).
export function pageKeys(text) {
    const keyed = [];
    const selector = /data-(name|path|role|hint)\s*([~|^$*]?=)\s*['"]([^'"]*)['"]|\[data-(name|path)\]/g;
    for (const m of text.matchAll(selector)) keyed.push(m[4] ? { kind: m[4], value: '' } : { kind: m[1], value: m[3] });
    const rest = text.replace(selector, '');
    for (const m of rest.matchAll(/\bdataset\.(name|path)\b(?!\s*=[^=])/g)) keyed.push({ kind: m[1], value: 'dataset' });
    for (const m of rest.matchAll(/['"`](\/Canvas(?:\/[\w.${}]*)*)['"`]/g)) keyed.push({ kind: 'path', value: m[1] });
    for (const m of rest.matchAll(/\/\^?(\\\/Canvas(?:\\\/\w*)*)/g)) keyed.push({ kind: 'path', value: m[1].replaceAll('\\/', '/') });
    return keyed;
}

test('the page\'s keys are read from style sheets and scripts', () => {
    const sample = `#ui [data-name='Lock'], #ui [data-path^='/Canvas/Alerts/'], [data-role="pause"][data-hint='won']
        u.path === '/Canvas/GameWin'; const m = /^\\/Canvas\\/Page2\\/Level(\\d+)$/.exec(path);
        e.dataset.path = path; if (e.dataset.name === 'X') go(); const p = \`/Canvas/\${name}\`;`;
    assert.deepEqual(pageKeys(sample), [
        { kind: 'name', value: 'Lock' },
        { kind: 'path', value: '/Canvas/Alerts/' },
        { kind: 'role', value: 'pause' },
        { kind: 'hint', value: 'won' },
        { kind: 'name', value: 'dataset' },
        { kind: 'path', value: '/Canvas/GameWin' },
        { kind: 'path', value: '/Canvas/${name}' },
        { kind: 'path', value: '/Canvas/Page2/Level' },
    ]);
});

test('the page keys to roles and hints the scene files give, never to names or paths', () => {
    const found = contentRoles();
    const problems = [];
    for (const role of Object.values(roles)) if (!found.role.has(role)) problems.push(`roles.js: no scene gives the role ${role}`);
    for (const hint of Object.values(hints)) if (!found.hint.has(hint)) problems.push(`roles.js: no scene gives the hint ${hint}`);
    const sources = ['style.css', ...fs.readdirSync(path.join(pageDir, 'js')).filter((f) => f.endsWith('.js')).map((f) => `js/${f}`)];
    for (const file of sources) {
        for (const { kind, value } of pageKeys(fs.readFileSync(path.join(pageDir, file), 'utf8'))) {
            if (kind === 'role' || kind === 'hint') {
                if (!found[kind].has(value)) problems.push(`${file}: no scene gives the ${kind} ${value}`);
            } else if (!(kind === 'path' && allowedPaths.get(file)?.has(value))) {
                problems.push(`${file}: keyed to the object ${kind} ${value}`);
            }
        }
    }
    assert.deepEqual(problems, []);
});
