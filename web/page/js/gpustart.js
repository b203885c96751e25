// The browser's first WebGL context is the costly one: the graphics process starts its work
// for the page, and the thread that asked waits for it (a quarter of a second on a slow
// machine), and so does the first shader compile. A worker asks first, with a throwaway
// context and program of its own, so the waits fall on the worker; the 3D view's own
// context and programs, made on the main thread afterwards, come quickly.
// Browsers without workers or OffscreenCanvas skip the step.

// What the worker runs: a function of its own, handed over as its source text.
function startInWorker() {
    /** @type {boolean | string} */
    let ok;
    try {
        const gl = new OffscreenCanvas(1, 1).getContext('webgl2');
        ok = !!gl && gl.getParameter(gl.MAX_TEXTURE_SIZE) > 0;
        if (ok) {
            // One small program, so the shader compiler is started too.
            const program = gl.createProgram();
            /** @type {[number, string][]} */
            const shaders = [
                [gl.VERTEX_SHADER, '#version 300 es\nin vec4 p;\nvoid main() { gl_Position = p; }'],
                [gl.FRAGMENT_SHADER, '#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }'],
            ];
            for (const [type, text] of shaders) {
                const shader = gl.createShader(type);
                gl.shaderSource(shader, text);
                gl.compileShader(shader);
                gl.attachShader(program, shader);
            }
            gl.linkProgram(program);
            gl.getProgramParameter(program, gl.LINK_STATUS);
        }
        gl?.getExtension('WEBGL_lose_context')?.loseContext();
    } catch (err) {
        ok = String(err?.message ?? err);
    }
    postMessage(ok);
}
const workerSource = `(${startInWorker})();`;

// Resolves (never rejects) once the graphics are started, with true, or with what stopped
// the worker (false without one), after `timeoutMs` at most.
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
            worker.onmessage = (e) => done(e.data === true || String(e.data));
            worker.onerror = (e) => done(e.message || 'the worker failed');
        } catch {
            done(false);
        }
    });
}
