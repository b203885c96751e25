#include "frontend/ShowroomControls.h"

#include "frontend/SceneContent.h"

namespace frontend {

void showOwned(const ShowroomControls& c) {
    setShown(c.owner, c.buy, c.buyField, false);
    setShown(c.owner, c.select, "Selectbtn", true);
    setShown(c.owner, c.lock, "LockImage", false);
    setText(c.owner, c.price, "CashRequired", "");
}

void showLocked(const ShowroomControls& c, const char* priceText) {
    setShown(c.owner, c.buy, c.buyField, true);
    setShown(c.owner, c.select, "Selectbtn", false);
    setShown(c.owner, c.lock, "LockImage", true);
    if (priceText)
        setText(c.owner, c.price, "CashRequired", priceText);
}

}  // namespace frontend
