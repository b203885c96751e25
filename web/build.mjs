// Builds the page as a player's browser gets it, into build/page/ (served by server.mjs):
//
//   node web/build.mjs [--out DIR] [--module DIR] [--source-maps]
//
// - Every HTML page of web/page/ is a page of the site. Its module scripts
//   (<script type="module" src>) and style sheets (<link rel="stylesheet">) are bundled and
//   minified by esbuild, with everything they import (the page's modules, three.js,
//   nipplejs, the pictures the CSS names); modules shared by several pages go into shared
//   chunks. A new module joins by being imported, a new page by being an .html file here.
//   A module worker a page starts is named in the page by
//   <meta name="rescue-...-worker" content="js/file.js">: it is an entry of its own, sharing
//   chunks with the page's modules, and the page's meta names its built file.
// - Bundles, chunks, pictures and the WebAssembly module get names that carry a hash of
//   their content, so the server lets browsers keep them for good; the HTML pages, the
//   manifest, channel.json and the service worker keep their names and are asked for anew.
// - Each page gets modulepreload links for every chunk its scripts import, and the index page
//   preloads the module's three files; the title pictures are named in
//   <meta name="rescue-picture"> for the page to fetch the one of the player's language.
// - sw.js is the list of every file the service worker keeps for offline play (with a
//   revision for each name without a hash), and imports the worker's code (sw-code-HASH.js).
// - Every text-like file gets a brotli and a gzip copy beside it (file.br, file.gz), which
//   the server sends to browsers that accept them.
// - A rebuild leaves every file whose bytes did not change as it was (not even written
//   again), and takes away the files the new build no longer has: a returning player's
//   browser finds the same files with the same ETags and downloads only what changed.
// - Source maps go beside the site, into DIR-maps/ (build/page-maps/), not into the folder
//   the server serves; `--source-maps` puts them in the site, linked from their bundles.
// Any other file of web/page/ (a picture a script loads by its address, a sound) is copied
// as it is, under its own name.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import crypto from 'node:crypto';
import { parseArgs } from 'node:util';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';

const webDir = path.dirname(fileURLToPath(import.meta.url));
export const repoDir = path.resolve(webDir, '..');
export const pageDir = path.join(webDir, 'page');
export const defaultOutDir = path.join(repoDir, 'build', 'page');
export const defaultModuleDir = path.join(repoDir, 'build', 'wasm', 'web');

// The module's files as the wasm build writes them.
export const moduleFiles = ['rescue_web.js', 'rescue_web.wasm', 'rescue_web.data'];

// Names that carry a content hash: "name-HASH.ext" with esbuild's eight-letter hash.
export const hashedName = /-[A-Z0-9]{8}\.[A-Za-z0-9]+$/;

// Files worth a compressed copy (pictures other than SVG are compressed already).
const compressible = /\.(html|js|mjs|css|json|webmanifest|svg|wasm|data|txt)$/;

// Files of web/page/ that are inputs of the build rather than files of the site.
const sourceOnly = (rel) => rel.startsWith('js/') || rel === 'sw.js' || rel === 'precache.json';

function hashOf(data) {
    // esbuild's alphabet: upper-case letters and digits.
    const digest = crypto.createHash('sha256').update(data).digest();
    const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ234567';
    let out = '';
    for (let i = 0; i < 8; ++i) out += alphabet[digest[i] % 32];
    return out;
}

function withHash(rel, data) {
    const ext = path.posix.extname(rel);
    return `${rel.slice(0, rel.length - ext.length)}-${hashOf(data)}${ext}`;
}

function listFiles(dir, base = dir) {
    const out = [];
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
        if (entry.name.startsWith('.')) continue;
        const full = path.join(dir, entry.name);
        if (entry.isDirectory()) out.push(...listFiles(full, base));
        else out.push(path.relative(base, full).split(path.sep).join('/'));
    }
    return out.sort();
}

// The module scripts and style sheets an HTML page names, relative to web/page/.
const workerMeta = /(<meta\b[^>]*\bname="rescue-[a-z]+-worker"[^>]*\bcontent=")([^"]+)("[^>]*>)/g;
export function pageInputs(html) {
    const scripts = [...html.matchAll(/<script\b[^>]*\btype="module"[^>]*\bsrc="([^"]+)"[^>]*><\/script>/g)].map((m) => m[1]);
    const styles = [...html.matchAll(/<link\b[^>]*\brel="stylesheet"[^>]*\bhref="([^"]+)"[^>]*>/g)].map((m) => m[1]);
    const workers = [...html.matchAll(workerMeta)].map((m) => m[2]);
    return { scripts, styles, workers };
}

const isLocal = (ref) => !/^([a-z]+:|\/\/|#|data:)/i.test(ref);
const clean = (ref) => path.posix.normalize(ref.replace(/^\.\//, ''));

// Reads the arguments of the command line.
function options(argv) {
    const { values } = parseArgs({
        args: argv,
        options: {
            out: { type: 'string' },
            module: { type: 'string' },
            'source-maps': { type: 'boolean' },
            help: { type: 'boolean', short: 'h' },
        },
    });
    if (values.help) {
        console.log('usage: node web/build.mjs [--out DIR] [--module DIR] [--source-maps]');
        process.exit(0);
    }
    return {
        outDir: values.out ? path.resolve(values.out) : defaultOutDir,
        moduleDir: values.module ? path.resolve(values.module) : defaultModuleDir,
        sourceMaps: Boolean(values['source-maps']),
    };
}

// Where the source maps of a site built into `outDir` go when the site does not hold them.
export const mapsDirOf = (outDir) => `${outDir}-maps`;

// Writes `files` (path relative to `dir` -> bytes) into `dir`: a file whose bytes are
// already there is left alone, and files of `dir` that are not in `files` go.
function writeFolder(dir, files) {
    fs.mkdirSync(dir, { recursive: true });
    for (const rel of listFiles(dir)) if (!files.has(rel)) fs.rmSync(path.join(dir, rel));
    for (const [rel, data] of files) {
        const target = path.join(dir, rel);
        if (fs.existsSync(target) && fs.readFileSync(target).equals(data)) continue;
        fs.mkdirSync(path.dirname(target), { recursive: true });
        fs.writeFileSync(target, data);
    }
    removeEmptyFolders(dir);
}

function removeEmptyFolders(dir) {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
        if (!entry.isDirectory()) continue;
        const sub = path.join(dir, entry.name);
        removeEmptyFolders(sub);
        if (fs.readdirSync(sub).length === 0) fs.rmdirSync(sub);
    }
}

// The compressed copies of `data` (brotli, gzip), each only when it saves something. A file
// that is in `outDir` as it was keeps the copies it has there (brotli at its best is slow).
function compressedCopies(outDir, rel, data) {
    const before = (suffix) => {
        const f = path.join(outDir, rel + suffix);
        return fs.existsSync(f) ? fs.readFileSync(f) : null;
    };
    const target = path.join(outDir, rel);
    if (fs.existsSync(target) && fs.readFileSync(target).equals(data)) {
        const kept = { br: before('.br'), gz: before('.gz') };
        if (kept.br || kept.gz) return kept;
    }
    const br = zlib.brotliCompressSync(data, {
        params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length },
    });
    const gz = zlib.gzipSync(data, { level: 9 });
    return { br: br.length < data.length ? br : null, gz: gz.length < data.length ? gz : null };
}

// The files of `site` kept for offline play (see the service worker's comment above).
const notForPlayers = /<meta\b[^>]*\bname="rescue-offline"[^>]*\bcontent="no"/;
function offlineFiles(site, htmlOf, outputFor, usesOf) {
    const reachAll = (roots) => {
        const seen = new Set();
        const visit = (f) => {
            if (!f || seen.has(f)) return;
            seen.add(f);
            for (const next of usesOf.get(f) || []) visit(next);
        };
        roots.forEach(visit);
        return seen;
    };
    const rootsOf = (kept) =>
        [...htmlOf]
            .filter(([, html]) => notForPlayers.test(html) !== kept)
            .flatMap(([page, html]) => Object.values(pageInputs(html)).flat().map((ref) => outputFor(ref, page)));
    const players = reachAll(rootsOf(true));
    const developers = [...reachAll(rootsOf(false))].filter((f) => !players.has(f));
    const left = new Set([...developers, ...[...htmlOf].filter(([, html]) => notForPlayers.test(html)).map(([page]) => page)]);
    return [...site.keys()].filter((f) => !/\.(br|gz|map)$/.test(f) && !left.has(f)).sort();
}

// Builds the site; resolves to { outDir, files, precache, pages, module }. Throws with a
// clear message when an input is missing.
export async function buildPage({ pageDir: srcDir = pageDir, outDir = defaultOutDir, moduleDir = defaultModuleDir, sourceMaps = false, log = () => {} } = {}) {
    for (const f of moduleFiles)
        if (!fs.existsSync(path.join(moduleDir, f)))
            throw new Error(`the module is not built: ${path.join(moduleDir, f)} is missing (cmake --preset wasm && cmake --build --preset wasm --target rescue_web)`);
    // The site, path relative to outDir -> bytes; written at the end.
    const site = new Map();
    const put = (rel, data) => site.set(rel, Buffer.isBuffer(data) ? data : Buffer.from(data));
    const maps = new Map();

    // The module, under hashed names the page learns at build time.
    const module = {};
    for (const f of moduleFiles) {
        const data = fs.readFileSync(path.join(moduleDir, f));
        const rel = withHash(`module/${f}`, data);
        put(rel, data);
        module[path.extname(f).slice(1)] = rel;
    }

    const pages = listFiles(srcDir).filter((f) => f.endsWith('.html'));
    const htmlOf = new Map(pages.map((p) => [p, fs.readFileSync(path.join(srcDir, p), 'utf8')]));
    const entries = new Set();
    for (const [page, html] of htmlOf) {
        const { scripts, styles, workers } = pageInputs(html);
        for (const ref of [...scripts, ...styles, ...workers]) {
            const rel = clean(path.posix.join(path.posix.dirname(page), ref));
            if (!fs.existsSync(path.join(srcDir, rel))) throw new Error(`${page} names ${ref}, which is not in web/page/`);
            entries.add(rel);
        }
    }

    const result = await esbuild.build({
        absWorkingDir: srcDir,
        entryPoints: [...entries],
        outbase: srcDir,
        outdir: outDir,
        bundle: true,
        splitting: true,
        format: 'esm',
        minify: true,
        target: ['es2022', 'chrome100', 'safari15', 'firefox100'],
        entryNames: '[dir]/[name]-[hash]',
        chunkNames: 'js/[name]-[hash]',
        assetNames: 'assets/[name]-[hash]',
        loader: { '.svg': 'file', '.png': 'file', '.webp': 'file', '.jpg': 'file' },
        define: { RESCUE_MODULE_FILES: JSON.stringify(module) },
        legalComments: 'none',
        sourcemap: sourceMaps ? 'linked' : 'external',
        metafile: true,
        write: false,
        logLevel: 'silent',
        nodePaths: [path.join(webDir, 'node_modules')],
    });
    for (const w of result.warnings) log(`build: ${w.text}`);
    for (const file of result.outputFiles) {
        const rel = path.relative(outDir, file.path).split(path.sep).join('/');
        if (rel.endsWith('.map') && !sourceMaps) maps.set(rel, Buffer.from(file.contents));
        else put(rel, file.contents);
    }

    // Input (relative to web/page/) -> output (relative to outDir), and each output's imports.
    const outputs = result.metafile.outputs;
    const outRel = (abs) => path.relative(outDir, path.resolve(srcDir, abs)).split(path.sep).join('/');
    const outputOf = new Map();
    const importsOf = new Map();
    const usesOf = new Map(); // every file an output may ask for: chunks, later imports, pictures
    for (const [file, info] of Object.entries(outputs)) {
        const rel = outRel(file);
        if (info.entryPoint) outputOf.set(clean(path.relative(srcDir, path.resolve(srcDir, info.entryPoint)).split(path.sep).join('/')), rel);
        // What a page needs at once: its static imports (a dynamic import waits for its moment).
        importsOf.set(rel, info.imports.filter((i) => !i.external && i.kind !== 'dynamic-import').map((i) => outRel(i.path)));
        usesOf.set(rel, [...info.imports.filter((i) => !i.external).map((i) => outRel(i.path)), ...(info.cssBundle ? [outRel(info.cssBundle)] : [])]);
        // Pictures the CSS names, by their source, for the preloads below.
        for (const input of Object.keys(info.inputs || {}))
            if (/\.(svg|png|webp|jpg)$/.test(input) && Object.keys(info.inputs).length === 1) outputOf.set(clean(input.split(path.sep).join('/')), rel);
    }
    const reach = (start) => {
        const seen = new Set();
        const visit = (f) => {
            for (const next of importsOf.get(f) || []) {
                if (seen.has(next) || !next.endsWith('.js')) continue;
                seen.add(next);
                visit(next);
            }
        };
        visit(start);
        return [...seen];
    };

    // Pictures an HTML page or the manifest names directly get hashed names too.
    const copied = new Map();
    const hashedCopy = (rel) => {
        if (copied.has(rel)) return copied.get(rel);
        const data = fs.readFileSync(path.join(srcDir, rel));
        const out = withHash(rel, data);
        put(out, data);
        copied.set(rel, out);
        return out;
    };

    for (const [page, html] of htmlOf) {
        const dir = path.posix.dirname(page);
        const up = dir === '.' ? '' : '../'.repeat(dir.split('/').length);
        const link = (rel) => up + rel;
        const preloads = new Set();
        let out = html.replace(/\s*<script type="importmap">[\s\S]*?<\/script>/g, '');
        out = out.replace(/(<script\b[^>]*\btype="module"[^>]*\bsrc=")([^"]+)("[^>]*><\/script>)/g, (all, a, ref, b) => {
            const built = outputOf.get(clean(path.posix.join(dir, ref)));
            for (const chunk of reach(built)) preloads.add(`<link rel="modulepreload" href="${link(chunk)}">`);
            return a + link(built) + b;
        });
        // A worker's file, relative to the page (the page starts it by this name).
        out = out.replace(workerMeta, (all, a, ref, b) => a + link(outputOf.get(clean(path.posix.join(dir, ref)))) + b);
        out = out.replace(/(<link\b[^>]*\brel="stylesheet"[^>]*\bhref=")([^"]+)(")/g, (all, a, ref, b) => a + link(outputOf.get(clean(path.posix.join(dir, ref)))) + b);
        // Icons and pictures named by the page (a picture the page's script fetches itself is
        // named by <meta name="rescue-picture" content="...">).
        const picture = (all, a, ref, b) => {
            if (!isLocal(ref)) return all;
            const rel = clean(path.posix.join(dir, ref));
            return a + link(outputOf.get(rel) ?? hashedCopy(rel)) + b;
        };
        out = out.replace(/(<link\b[^>]*\brel="(?:icon|apple-touch-icon|preload)"[^>]*\bhref=")([^"]+)(")/g, picture);
        out = out.replace(/(<meta\b[^>]*\bname="rescue-picture"[^>]*\bcontent=")([^"]+)(")/g, picture);
        // The first screen of the game: the module and its data start loading with the page.
        if (/data-preload-module/.test(out)) {
            preloads.add(`<link rel="preload" href="${link(module.js)}" as="script">`);
            preloads.add(`<link rel="preload" href="${link(module.wasm)}" as="fetch" type="application/wasm" crossorigin>`);
            preloads.add(`<link rel="preload" href="${link(module.data)}" as="fetch" crossorigin>`);
        }
        if (preloads.size) out = out.replace(/(\s*)<\/head>/, (all, space) => `${space}  ${[...preloads].join(`${space}  `)}${space}</head>`);
        put(page, out);
    }

    // The manifest, with its icons under hashed names.
    const manifestFile = path.join(srcDir, 'manifest.webmanifest');
    if (fs.existsSync(manifestFile)) {
        const manifest = JSON.parse(fs.readFileSync(manifestFile, 'utf8'));
        for (const icon of manifest.icons || []) if (isLocal(icon.src)) icon.src = hashedCopy(clean(icon.src));
        put('manifest.webmanifest', JSON.stringify(manifest, null, 2) + '\n');
    }

    // Everything else the bundles did not take in, as it is.
    const bundled = new Set(Object.keys(result.metafile.inputs).map((f) => clean(f.split(path.sep).join('/'))));
    for (const rel of listFiles(srcDir)) {
        if (sourceOnly(rel) || bundled.has(rel) || copied.has(rel) || rel.endsWith('.html') || rel === 'manifest.webmanifest') continue;
        if (!site.has(rel)) put(rel, fs.readFileSync(path.join(srcDir, rel)));
    }

    // The service worker, with the list of what it keeps: every file of the site but the
    // compressed copies, the source maps and the pages that say they are not for players
    // (<meta name="rescue-offline" content="no">) with the bundles only they use.
    const precache = offlineFiles(site, htmlOf, (ref, page) => outputOf.get(clean(path.posix.join(path.posix.dirname(page), ref))), usesOf);
    const manifest = precache.map((url) => ({ url, revision: hashedName.test(url) ? null : hashOf(site.get(url)) }));
    // The worker's code (Workbox and the routes) is a file of its own under a hashed name,
    // which sw.js imports: a new version's sw.js is the manifest and one line, and the code,
    // kept by the browser, is not downloaded again while it stays the same.
    const swCode = await esbuild.build({
        absWorkingDir: srcDir,
        entryPoints: ['sw.js'],
        outfile: path.join(outDir, 'sw-code.js'),
        bundle: true,
        minify: true,
        format: 'iife',
        target: ['es2022'],
        define: { PRECACHE_MANIFEST: 'self.rescuePrecache', 'process.env.NODE_ENV': '"production"' },
        legalComments: 'none',
        write: false,
        logLevel: 'silent',
        nodePaths: [path.join(webDir, 'node_modules')],
    });
    const code = Buffer.from(swCode.outputFiles[0].contents);
    const codeName = withHash('sw-code.js', code);
    put(codeName, code);
    put('sw.js', `self.rescuePrecache=${JSON.stringify(manifest)};\nimportScripts(${JSON.stringify(codeName)});\n`);

    // Compressed copies beside every text-like file, kept only when they save something.
    const files = [...site.keys()].sort();
    for (const rel of files) {
        const data = site.get(rel);
        if (!compressible.test(rel) || data.length < 256) continue;
        const { br, gz } = compressedCopies(outDir, rel, data);
        if (br) put(`${rel}.br`, br);
        if (gz) put(`${rel}.gz`, gz);
    }
    const built = { outDir, files: [...site.keys()].sort(), precache, pages, module, metafile: result.metafile };
    put('build.json', JSON.stringify({ files: built.files, precache, pages, module }, null, 2) + '\n');
    writeFolder(outDir, site);
    if (maps.size > 0) writeFolder(mapsDirOf(outDir), maps);
    else fs.rmSync(mapsDirOf(outDir), { recursive: true, force: true });
    return built;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    let opts;
    try {
        opts = options(process.argv.slice(2));
    } catch (err) {
        console.error(`build: ${err.message}`);
        process.exit(2);
    }
    const started = Date.now();
    buildPage({ ...opts, log: (line) => console.warn(line) }).then(
        ({ outDir, files }) => console.log(`build: the page is in ${path.relative(process.cwd(), outDir) || '.'} (${files.length} files, ${Date.now() - started} ms)`),
        (err) => {
            console.error(`build: ${err.message}`);
            process.exit(1);
        },
    );
}
