// Waiting for the graphics process without blocking on it. WebGL calls are queued for the
// graphics process; a call that reads a result back (a shader's compile status, which
// three.js asks for on a program's first draw) waits there until everything before it is
// done. Compiling a program and drawing with it in the same task makes the main thread wait
// for the compile. Here a fence is set after the queued work and looked at, without
// waiting, every few milliseconds; the promise resolves once the graphics process is past
// it, so the draw that follows finds its programs ready.

// Resolves once the graphics process has done the work queued on `gl` so far, or after
// `timeoutMs` (a fence that never passes must not hold the view for good).
export function afterGpu(gl, { timeoutMs = 2000, pollMs = 8, wait = (f, ms) => setTimeout(f, ms) } = {}) {
    const fence = typeof gl?.fenceSync === 'function' ? gl.fenceSync(gl.SYNC_GPU_COMMANDS_COMPLETE, 0) : null;
    if (!fence) return new Promise((resolve) => wait(resolve, pollMs));
    gl.flush();
    const end = performance.now() + timeoutMs;
    return new Promise((resolve) => {
        const look = () => {
            const passed = gl.isContextLost() || gl.getSyncParameter(fence, gl.SYNC_STATUS) === gl.SIGNALED;
            if (passed || performance.now() >= end) {
                gl.deleteSync(fence);
                resolve(passed);
            } else wait(look, pollMs);
        };
        wait(look, pollMs);
    });
}

// Compiles the programs `scene` needs to be drawn by `camera`. Returns null when it needed
// none that the renderer did not have, else a promise that resolves once they are ready to
// draw with: at once where the browser tells a program's state without waiting (three.js's
// compileAsync), else after the graphics process is past the compile.
export function compileAhead(renderer, scene, camera) {
    const before = renderer.info.programs?.length ?? 0;
    renderer.compile(scene, camera);
    if ((renderer.info.programs?.length ?? 0) === before) return null;
    // Without the extension compileAsync has nothing to ask (and three.js warns on each start).
    const parallel = renderer.extensions.has('KHR_parallel_shader_compile');
    return afterGpu(renderer.getContext()).then(() => (parallel ? renderer.compileAsync(scene, camera) : undefined));
}
