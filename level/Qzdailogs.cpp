#include "level/Qzdailogs.h"

#include "level/QzMyGameManager.h"
#include "level/QzTIMER.h"
#include "progress/ProgressKeys.h"
#include "progress/Typewriter.h"
#include "runtime/Engine.h"
#include "runtime/SceneRefs.h"

namespace keys = progress_keys;

Qzdailogs* Qzdailogs::instance = nullptr;
int32_t Qzdailogs::i = 0;

void Qzdailogs::onCreate() {
    instance = this;
}

void Qzdailogs::onDestroy() {
    if (instance == this)
        instance = nullptr;
}

void Qzdailogs::onFirstFrame() {
    drawSky();
    const int32_t mode = store().read(keys::Mode);
    if (mode == 0) {
        index = store().read(keys::Clevels);
        log("First");
    } else if (mode == 1) {
        indexx = store().read(keys::Clevelss);
        log("Second");
    }
    // The countdown holds while the briefing is open.
    QzTIMER::ispause = false;
    showNext();
    OnPanelOn();
}

void Qzdailogs::drawSky() {
    const int32_t n = engine().random().range(0, static_cast<int32_t>(Skyboxes.size()));
    if (const std::string* sky = rt::refs::value(*this, Skyboxes, n)) {
        gameObject()->scene().setSky(*sky);
        log(rt::cat("skybox No", n));
    }
}

void Qzdailogs::showNext() {
    if (rt::refs::required(*this, next))
        next->gameObject()->setActive(true);
}

void Qzdailogs::OnPanelOn() {
    rt::refs::setShown(*this, chatting, true);
    StartConversation();
}

void Qzdailogs::StartConversation() {
    channel().NotifyPlacement(rt::AdPlacement::Common);
    // A conversation starts afresh: a reveal still typing from an earlier start would
    // otherwise interleave its letters with this one, and the label would show the
    // sentence after itself.
    stopRoutine("Chating");
    if (rt::refs::required(*this, dailog))
        dailog->setText("");
    startRoutine(Chating(), "Chating");
    i += 1;
}

Qzdailogs::Sentences Qzdailogs::currentSentences(bool report) {
    const bool chinese = currentLanguage() == rt::Language::Chinese;
    const auto& set1 = chinese ? sentences1ch : sentences1;
    const auto& set2 = chinese ? sentences2ch : sentences2;
    auto pick = [&](const std::vector<std::string>& list, int32_t at) {
        if (at >= 0 && static_cast<size_t>(at) < list.size())
            return &list[static_cast<size_t>(at)];
        return report ? rt::refs::value(*this, list, at) : nullptr;
    };
    return {pick(set1, index), pick(set2, indexx)};
}

// The sentence is chosen when the reveal starts; language and level set are not looked
// at again while it types.
rt::Routine Qzdailogs::Chating() {
    const Sentences s = currentSentences(true);
    const std::string* text = store().read(keys::Mode) != 0 ? s.set2 : s.set1;
    return progress::reveal(dailog, text ? rt::utf8ToUnits(*text) : std::u16string(), &TypingSpeed);
}

void Qzdailogs::onFrame() {
    if (!dailog)
        return;
    const Sentences s = currentSentences(false);
    const int32_t mode = store().read(keys::Mode);
    // Looked at every frame: compared in place, not written out.
    const bool firstDone = mode == 0 && s.set1 && dailog->shows(*s.set1);
    const bool secondDone = mode == 1 && s.set2 && dailog->shows(*s.set2);
    if (firstDone)
        showNext();
    if (secondDone)
        showNext();
}

void Qzdailogs::continueWith(int32_t& position, const std::vector<std::string>& english) {
    if (i % 2 != 0)
        return;
    // The English array decides whether there is a further sentence, whatever the language.
    const bool more = position < static_cast<int32_t>(english.size()) - 1;
    if (more)
        ++position;
    // The sentence still being typed stops here, as at a conversation start: its letters
    // would otherwise run on into the cleared label beside the next sentence's.
    stopRoutine("Chating");
    if (rt::refs::required(*this, dailog))
        dailog->setText("");
    if (more)
        startRoutine(Chating(), "Chating");
    i += 1;
}

void Qzdailogs::skip() {
    continueWith(index, sentences1);
}

void Qzdailogs::skip1() {
    continueWith(indexx, sentences2);
}

void Qzdailogs::offPanal() {
    rt::refs::setShown(*this, UI, true);
    rt::refs::setShown(*this, TimerBar, true);
    QzTIMER::ispause = true;
    rt::refs::setShown(*this, chatting, false);
    // The second set's level objects, in either level set.
    if (QzMyGameManager* gm = rt::refs::required(*this, QzMyGameManager::ins))
        rt::refs::setEntryShown(*gm, gm->Levelsobjects1, gm->currentLevel1, true);
    log("odk");
}

void Qzdailogs::registerType() {
    rt::TypeRegistry::global()
        .add<Qzdailogs>()
        .staticField("instance", &Qzdailogs::instance)
        .field("dailog", &Qzdailogs::dailog)
        .field("sentences1", &Qzdailogs::sentences1)
        .field("sentences1ch", &Qzdailogs::sentences1ch)
        .field("sentences2", &Qzdailogs::sentences2)
        .field("sentences2ch", &Qzdailogs::sentences2ch)
        .field("index", &Qzdailogs::index)
        .field("indexx", &Qzdailogs::indexx)
        .field("TypingSpeed", &Qzdailogs::TypingSpeed)
        .field("next", &Qzdailogs::next)
        .field("chatting", &Qzdailogs::chatting)
        .field("UI", &Qzdailogs::UI)
        .staticField("i", &Qzdailogs::i)
        .field("TimerBar", &Qzdailogs::TimerBar)
        .field("Skyboxes", &Qzdailogs::Skyboxes)
        .field("counter", &Qzdailogs::counter)
        .field("checkxounter", &Qzdailogs::checkxounter)
        .field("Levelno", &Qzdailogs::Levelno)
        .field("Levelno1", &Qzdailogs::Levelno1)
        .field("MiniMap", &Qzdailogs::MiniMap)
        .field("SkipButton", &Qzdailogs::SkipButton)
        .field("objectivetext", &Qzdailogs::objectivetext)
        .op("OnPanelOn", &Qzdailogs::OnPanelOn)
        .op("StartConversation", &Qzdailogs::StartConversation)
        .op("skip", &Qzdailogs::skip)
        .op("skip1", &Qzdailogs::skip1)
        .op("offPanal", &Qzdailogs::offPanal);
}
