// The browser's first WebGL context is the costly one: the graphics process starts its work
// for the page, and the thread that asked waits for it (a quarter of a second on a slow
// machine). A worker asks first, with a throwaway context of its own, so the wait falls on
// the worker; the 3D view's own context, made on the main thread afterwards, comes quickly.
// Browsers without workers or OffscreenCanvas skip the step.
const workerSource = `
let ok = false;
try {
    const gl = new OffscreenCanvas(1, 1).getContext('webgl2');
    ok = !!gl && gl.getParameter(gl.MAX_TEXTURE_SIZE) > 0;
    gl?.getExtension('WEBGL_lose_context')?.loseContext();
} catch {
    ok = false;
}
postMessage(ok);
`;

// Resolves (never rejects) once the graphics are started, or after `timeoutMs` at most.
export function startGraphics({ timeoutMs = 5000 } = {}) {
    if (typeof Worker !== 'function' || typeof OffscreenCanvas !== 'function') return Promise.resolve(false);
    return new Promise((resolve) => {
        let worker;
        let url = '';
        const done = (ok) => {
            clearTimeout(timer);
            worker?.terminate();
            if (url) URL.revokeObjectURL(url);
            resolve(ok);
        };
        const timer = setTimeout(() => done(false), timeoutMs);
        try {
            url = URL.createObjectURL(new Blob([workerSource], { type: 'text/javascript' }));
            worker = new Worker(url);
            worker.onmessage = (e) => done(e.data === true);
            worker.onerror = () => done(false);
        } catch {
            done(false);
        }
    });
}
