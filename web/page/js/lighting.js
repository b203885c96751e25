// Sky, light and fog by the sky material's name. Each sky of the levels brings its own
// gradient, key light colour, sky-coloured fill and fog, so day, dusk, overcast and night
// read as different times and weathers.
import * as THREE from 'three';

export const looks = {
    'sky-day': { top: '#3f8fd8', horizon: '#cfe8f7', key: '#fff1d6', keyIntensity: 3.2, fillSky: '#d6ecff', fillGround: '#8fb86a', fill: 1.8, fog: '#cfe8f7', fogNear: 90, fogFar: 380, stars: false },
    'sky-dusk': { top: '#4a3f8f', horizon: '#ffb36b', key: '#ffc08a', keyIntensity: 2.8, fillSky: '#c2b4f0', fillGround: '#8a6a52', fill: 1.5, fog: '#e9a67d', fogNear: 70, fogFar: 320, stars: false },
    'sky-overcast': { top: '#8d9bab', horizon: '#dfe4e8', key: '#eef2f5', keyIntensity: 1.8, fillSky: '#eef2f6', fillGround: '#8a957e', fill: 2.0, fog: '#c6ccd2', fogNear: 50, fogFar: 240, stars: false },
    'sky-dawn': { top: '#6f8fd0', horizon: '#ffd2a8', key: '#ffd9b0', keyIntensity: 2.6, fillSky: '#f0d8e8', fillGround: '#8a8a6a', fill: 1.6, fog: '#f5d6c0', fogNear: 70, fogFar: 320, stars: false },
    'sky-night': { top: '#0b1638', horizon: '#34548a', key: '#c4d4ff', keyIntensity: 2.4, fillSky: '#7f9ad6', fillGround: '#46546c', fill: 1.9, fog: '#22335c', fogNear: 70, fogFar: 300, stars: true },
};
// Scenes without a sky (menus, showrooms): the game's blue, lit like a studio.
export const studio = { top: '#16507f', horizon: '#5fa6d9', key: '#ffffff', keyIntensity: 3.0, fillSky: '#eef5ff', fillGround: '#7a93a8', fill: 1.8, fog: null, stars: false };

export function lightsFor(name) {
    return looks[name] || studio;
}

// A canvas of the page, or one of its own where the view draws in a worker.
function canvas2d(width, height) {
    if (typeof document === 'undefined') return new OffscreenCanvas(width, height);
    const c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    return c;
}

export function skyTexture(look) {
    const c = canvas2d(2, 256);
    const g = c.getContext('2d');
    const grad = g.createLinearGradient(0, 0, 0, 256);
    grad.addColorStop(0, look.top);
    grad.addColorStop(0.75, look.horizon);
    grad.addColorStop(1, look.horizon);
    g.fillStyle = grad;
    g.fillRect(0, 0, 2, 256);
    // No stars in it: the background is stretched across the screen from two columns, so a
    // star pixel would be a streak from edge to edge (the stars are points: nightsky.js).
    const t = new THREE.CanvasTexture(c);
    t.colorSpace = THREE.SRGBColorSpace;
    return t;
}

// A fill and a key light for a small scene (the gallery).
export function addLights(scene, look) {
    const hemi = new THREE.HemisphereLight(look.fillSky, look.fillGround, look.fill);
    const sun = new THREE.DirectionalLight(look.key, look.keyIntensity);
    sun.position.set(4, 8, 5);
    sun.castShadow = true;
    sun.shadow.mapSize.set(512, 512);
    scene.add(hemi, sun);
    return { hemi, sun };
}
