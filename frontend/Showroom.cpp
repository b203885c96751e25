#include "frontend/Showroom.h"

#include "frontend/ClickSound.h"
#include "progress/ProgressKeys.h"
#include "runtime/ChannelServices.h"
#include "runtime/ProgressStore.h"
#include "runtime/SceneRefs.h"

namespace frontend {

namespace keys = progress_keys;

namespace {
constexpr float kBrowseWait = 0.001f;
constexpr float kNoticeSeconds = 3.0f;
}  // namespace

const ShowroomPrice* Showroom::priceOf(int32_t n) const {
    if (n < 1 || static_cast<size_t>(n) > rules_.prices.size())
        return nullptr;
    return &rules_.prices[static_cast<size_t>(n) - 1];
}

bool Showroom::owned(int32_t n) const {
    const ShowroomPrice* p = priceOf(n);
    return p && store().read(p->key) == 1;
}

void Showroom::playClick() const {
    playClickSound(*this);
}

// ---- reactions ----------------------------------------------------------------------------

void Showroom::showStock() {
    showHolder();
    // The number chosen earlier in the run stays chosen: its model alone is on show, not
    // also the one the scene starts with.
    rt::refs::showOnlyEntry(*this, stock().models, number());
}

void Showroom::openShowroom() {
    if (store().read(keys::Reward) == 0)
        store().write(keys::Reward, 1);
    showHolder();
    showCoins();
}

void Showroom::hideStock() {
    // While the scene is torn down the holder may be gone before this panel.
    const Stock s = stock();
    if (!s.holder || s.holder->destroyed()) {
        log("zm");
        return;
    }
    s.holder->setActive(false);
    showModel(number(), false);
}

void Showroom::followCoins() {
    // Coins changed by any other script show on the next frame.
    if (!cash) {
        if (!cashMissingReported_)
            rt::refs::required(*this, cash);
        cashMissingReported_ = true;
        return;
    }
    showCoins();
}

void Showroom::showCoins() {
    rt::refs::setText(*this, cash, rt::cat(rules_.cashPrefix, store().read(keys::Coins)));
}

void Showroom::showModel(int32_t n, bool shown) {
    rt::refs::setEntryShown(*this, stock().models, n, shown);
}

void Showroom::showHolder() {
    rt::refs::setShown(*this, stock().holder, true);
}

// ---- the controls -------------------------------------------------------------------------

void Showroom::showOwned() {
    rt::refs::setShown(*this, stock().buy, false);
    rt::refs::setShown(*this, Selectbtn, true);
    rt::refs::setShown(*this, LockImage, false);
    rt::refs::setText(*this, CashRequired, "");
}

void Showroom::showLocked(const char* priceText) {
    rt::refs::setShown(*this, stock().buy, true);
    rt::refs::setShown(*this, Selectbtn, false);
    rt::refs::setShown(*this, LockImage, true);
    if (priceText)
        rt::refs::setText(*this, CashRequired, priceText);
}

void Showroom::checkControls() {
    if (number() == 0 || owned(number())) {
        showOwned();
        return;
    }
    const ShowroomPrice* p = priceOf(number());
    showLocked(p ? p->text : nullptr);
}

void Showroom::selectedControls() {
    const ShowroomPrice* p = priceOf(number());
    if (p && !owned(number())) {
        showLocked(p->text);
    } else {
        showOwned();
    }
}

void Showroom::selectNumber(int32_t n) {
    number() = n;
    // An owned model shows the owned state, the last one included: a buy control left up
    // from a locked model would sell it again.
    if (const ShowroomPrice* p = priceOf(n)) {
        if (owned(n)) {
            showOwned();
        } else {
            showLocked(p->text);
        }
    } else if (n == 0) {
        showOwned();
    }
    playClick();
}

void Showroom::buyShown() {
    // The buy control shows only in the locked state, so ownership is not looked at here.
    const ShowroomPrice* p = priceOf(number());
    const int32_t coins = store().read(keys::Coins);
    if (p && coins >= p->coins) {
        store().write(keys::Coins, coins - p->coins);
        store().write(p->key, 1);
        showCoins();
        rt::refs::setShown(*this, stock().buy, false);
        rt::refs::setShown(*this, PurchasedText, true);
        rt::refs::setShown(*this, Selectbtn, true);
        rt::refs::setShown(*this, LockImage, false);
        rt::refs::setText(*this, CashRequired, "");
    } else {
        rt::refs::setShown(*this, LowCashText, true);
    }
    // Every press schedules its own; an earlier one is not cancelled.
    invoke("textoff", kNoticeSeconds);
    playClick();
}

void Showroom::hideNotices() {
    rt::refs::setShown(*this, PurchasedText, false);
    rt::refs::setShown(*this, LowCashText, false);
}

// ---- browsing -----------------------------------------------------------------------------

void Showroom::wrapTo(int32_t n) {
    rt::refs::setAllShown(*this, stock().models, false);
    showModel(n, true);
    number() = n;
}

void Showroom::beforeBrowse() {
    if (rules_.browseSendsLevelChoice)
        channel().NotifyPlacement(rt::AdPlacement::LevelChoose);
    if (rt::refs::isShown(*this, PurchasedText))
        PurchasedText->setActive(false);
}

void Showroom::NextModleBtn() {
    beforeBrowse();
    if (number() < static_cast<int32_t>(stock().models.size()) - 1) {
        startRoutine(rules_.nextRoutine);
    } else {
        wrapTo(0);
        showOwned();
        log(rt::cat(rules_.nextWrapLog, number()));
    }
    playClick();
}

void Showroom::PreviousModleBtn() {
    beforeBrowse();
    if (number() > 0) {
        startRoutine(rules_.previousRoutine);
    } else {
        wrapTo(rules_.previousWrap);
        checkControls();
        log(rt::cat(rules_.previousWrapLog, number()));
    }
    playClick();
}

rt::Routine Showroom::browseForward() {
    // The old model stays visible during the wait.
    co_await rt::waitSeconds(kBrowseWait);
    const int32_t next = number() + 1;
    if (next >= 0 && next < static_cast<int32_t>(stock().models.size())) {
        showModel(number(), false);
        number() = next;
        showModel(number(), true);
    } else {
        // A second press within the same wait went past the last model: it wraps as a
        // press on the last model does.
        wrapTo(0);
    }
    checkControls();
    log(rt::cat(rules_.nextStepLog, number()));
}

rt::Routine Showroom::browseBackward() {
    // No model is visible during the wait.
    showModel(number(), false);
    co_await rt::waitSeconds(kBrowseWait);
    const int32_t previous = number() - 1;
    if (previous >= 0 && previous < static_cast<int32_t>(stock().models.size())) {
        // A second press within the same wait finds the model the first one showed.
        showModel(number(), false);
        number() = previous;
        showModel(number(), true);
    } else {
        // A second press within the same wait went before the first model.
        wrapTo(rules_.previousWrap);
    }
    checkControls();
    log(rt::cat(rules_.previousStepLog, number()));
}

}  // namespace frontend
