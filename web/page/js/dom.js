// Small helpers for building the page's elements. Text always goes in as textContent: game
// and channel texts are shown as text, never read as markup.
export function el(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined && text !== null) e.textContent = text;
    return e;
}

export function button(className, text, onClick) {
    const b = el('button', className, text);
    b.type = 'button';
    b.addEventListener('click', (event) => {
        event.stopPropagation();
        onClick(event);
    });
    return b;
}
