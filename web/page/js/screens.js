// Full-screen pages around the game: the end screen after quitting, the privacy notice of the
// channel stand-in, and the screen of a start that failed.
import { el, button } from './dom.js';

function screen(className, title, text) {
    const s = el('div', `screen ${className}`);
    s.append(el('p', 'screen-title', title));
    if (text) s.append(el('p', 'screen-text', text));
    document.body.append(s);
    return s;
}

export function showEndScreen(texts) {
    if (document.querySelector('.screen-end')) return;
    const s = screen('screen-end', texts.endTitle, texts.endText);
    s.append(button('screen-button', texts.playAgain, () => location.reload()));
}

export function showFailure(texts, detail, lines = []) {
    document.getElementById('starting')?.remove();
    const s = screen('screen-failed', texts.failed, detail);
    if (lines.length) s.append(el('pre', 'screen-log', lines.slice(-12).join('\n')));
    s.append(button('screen-button', texts.retry, () => location.reload()));
}

export function showPrivacy(container, texts) {
    const o = el('div', 'overlay overlay-privacy');
    o.setAttribute('role', 'dialog');
    const card = el('div', 'overlay-card');
    card.append(el('p', 'overlay-title', texts.privacyTitle), el('p', 'overlay-text', texts.privacyText));
    card.append(button('overlay-close', texts.close, () => o.remove()));
    o.append(card);
    container.append(o);
}
