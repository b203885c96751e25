// The roles and hints the page knows. The scene files give interface objects a role and a
// hint (a `UiRole` component, carried by the snapshot as `role` and `hint`, shown as
// `data-role` and `data-hint`) and the page keys its controls and look to these, never to an
// object's name or path (tests/names.test.mjs fails on a selector or script that does, and
// checks that the scene files give every role and hint the page names). The vocabulary is
// also described in docs/SCENE_FORMAT.md.
export const roles = Object.freeze({
    // A panel that ends or holds the game, or asks something: while one is shown the rest
    // of the interface is inert.
    dialogue: 'dialogue',
    // A notice that play goes on around (the objective).
    notice: 'notice',
    loading: 'loading',
    // The button Escape presses.
    pause: 'pause',
    // Shown while the stick walks the robot, drives the ambulance or flies it.
    stickRobot: 'stick.robot',
    stickGround: 'stick.ground',
    stickFly: 'stick.fly',
    // Labels that show the player's coins and a price: coin counts, with a coin beside them.
    coins: 'coins',
    price: 'price',
    clock: 'clock',
    // The countdown's bar: shown only while the player plays (not in a cutscene, a briefing
    // or a panel).
    timer: 'timer',
    // The briefing's panel and its speech box.
    briefing: 'briefing',
    speech: 'speech',
    // A fade that plays once each time it is shown.
    fade: 'fade',
    // Browsing: the previous and the next model or page (a hint "page" turns pages).
    previous: 'previous',
    next: 'next',
    // A level's button (its label is its number): refused while the level is locked.
    level: 'level',
    // A rating star's button (its hint is its number).
    star: 'star',
    // A level's place, on its button.
    place: 'place',
    // A button that starts a level: the next one (hint "next") or the same again ("again").
    levelStart: 'level-start',
});

// Roles the style sheet alone places: title, status, heading, menu, primary (the screen's
// main action), exit, back, ad-icon, stars, levels, lock, showroom, success, warning,
// coin-offer, skin-offer, carrying, vehicle, mode-switch, reset, go, stop, alerts.

// Hints: what sets an object apart from others of its role, or where it stands.
export const hints = Object.freeze({
    // A dialogue that ends the level well (the win and the end of a set) or badly.
    won: 'won',
    lost: 'lost',
    // Browsing buttons that turn a page of levels.
    page: 'page',
    // The dialogue of a paused level.
    paused: 'paused',
    // The set of a level button; a level-start button's next level or the same again.
    city: 'city',
    wild: 'wild',
    next: 'next',
    again: 'again',
});
// Hints the style sheet alone follows: wide (a whole row of its grid, in the middle), left,
// right and center (the side it stands at), and a star's number (its column).

// Whether the snapshot's interface shows a dialogue that ends the level well.
export function wonShown(ui) {
    return (Array.isArray(ui) ? ui : []).some((u) => u.role === roles.dialogue && u.hint === hints.won);
}
