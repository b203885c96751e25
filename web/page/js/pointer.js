// The goal pointer: when the current goal (the nearest marker the scene shows: pick-up,
// hand-over or drop-off) is off screen, an arrow at the edge of the screen points to it.
// Which places are goals comes from the scene (the goal volumes carry the markers).
import * as THREE from 'three';
import { roles } from './roles.js';

const colours = { 'marker.pickup': '#FFC93C', 'marker.handover': '#38B6FF', 'marker.dropoff': '#4ADE80' };

// Where on the screen's edge the arrow goes for a goal at normalised device coordinates
// (x, y) (behind the camera when `behind`): x and y from -1 to 1, and the arrow's angle.
export function edgePoint(x, y, behind, margin = 0.85) {
    let dx = behind ? -x : x;
    let dy = behind ? -y : y;
    if (behind && Math.abs(dx) < 1e-3 && Math.abs(dy) < 1e-3) dy = -1;
    const k = margin / Math.max(Math.abs(dx), Math.abs(dy), 1e-6);
    return { x: dx * k, y: dy * k, angle: Math.atan2(dy, dx) };
}

// Where the arrow goes for the frame just drawn, worked out by the view: null when it is
// hidden, else the point on the screen's edge (normalised device coordinates), its angle and
// colour. Runs where the view runs (a worker, without a document).
export function createGoalPointer(camera) {
    const v = new THREE.Vector3();
    return {
        update(snapshot, drawn, player) {
            const goals = drawn.filter((e) => e.name && e.name.startsWith('marker.'));
            // Only while the player plays: the countdown is on screen (not in a cutscene,
            // a briefing or a panel).
            const counting = (snapshot.ui || []).some((u) => u.role === roles.timer);
            const playing = snapshot.camera && counting && player;
            if (!playing || !goals.length) return null;
            let goal = goals[0];
            for (const g of goals) if (g.holder.position.distanceTo(player.holder.position) < goal.holder.position.distanceTo(player.holder.position)) goal = g;
            v.copy(goal.holder.position).y += 2;
            v.project(camera);
            const behind = v.z > 1;
            if (!behind && Math.abs(v.x) < 0.92 && Math.abs(v.y) < 0.92) return null;
            return { ...edgePoint(v.x, v.y, behind), color: colours[goal.name] || '#FFC93C' };
        },
    };
}
