#include "channel/InFoScript.h"

#include <string>

#include "runtime/ChannelServices.h"
#include "runtime/SceneRefs.h"

void InFoScript::onFirstFrame() {
    // Until the answer comes the buttons keep the state the scene gave them.
    channel().RequestChannelInfo(
        whileAlive([this](const rt::ChannelInfo& info) { applyChannelInfo(info); }));
}

void InFoScript::applyChannelInfo(const rt::ChannelInfo& info) {
    rt::refs::setShown(*this, SHOWLOG, info.showLogout);
    rt::refs::setShown(*this, YINSIcl, info.ysclBtn);
    rt::refs::setShown(*this, MOREGAME, info.moreGames);
    rt::refs::setShown(*this, EMAil, info.showMail);
    const char* prefix = currentLanguage() == rt::Language::Chinese ? "客服邮箱:" : "email:";
    rt::refs::setText(*this, email, std::string(prefix) + info.mail);
}

void InFoScript::ShowExit(bool /*showExit*/) {
    // No answer: nothing happens at all.
    channel().RequestChannelInfo(
        whileAlive([this](const rt::ChannelInfo& info) { exitAnswered(info); }));
}

void InFoScript::exitAnswered(const rt::ChannelInfo& info) {
    if (info.showExit) {
        rt::refs::setShown(*this, SHOWEX, true);
        channel().NotifyPlacement(rt::AdPlacement::Common);
    } else {
        // The channel package takes over leaving the game; the game shows nothing.
        channel().NotifyPlacement(rt::AdPlacement::Quit);
    }
}

void InFoScript::sLOGOUT() {
    rt::refs::setShown(*this, logoutScreen, true);
    channel().NotifyPlacement(rt::AdPlacement::Common);
}

void InFoScript::LOGout() {
    channel().NotifyPlacement(rt::AdPlacement::Logout);
}
void InFoScript::yscl() {
    channel().NotifyPlacement(rt::AdPlacement::Privacy);
}
void InFoScript::moregames() {
    channel().NotifyPlacement(rt::AdPlacement::MoreGames);
}

void InFoScript::ShowMail(bool /*showmail*/) {}
void InFoScript::ShowLogOut(bool /*showLogOut*/) {}
void InFoScript::YSCL(bool /*ysclBtn*/) {}
void InFoScript::MoreGs(bool /*moreGames*/) {}

void InFoScript::registerType() {
    rt::TypeRegistry::global()
        .add<InFoScript>()
        .field("SHOWEX", &InFoScript::SHOWEX)
        .field("SHOWLOG", &InFoScript::SHOWLOG)
        .field("YINSIcl", &InFoScript::YINSIcl)
        .field("MOREGAME", &InFoScript::MOREGAME)
        .field("exitScreen", &InFoScript::exitScreen)
        .field("logoutScreen", &InFoScript::logoutScreen)
        .field("email", &InFoScript::email)
        .field("EMAil", &InFoScript::EMAil)
        .op("ShowExit", &InFoScript::ShowExit)
        .op("sLOGOUT", &InFoScript::sLOGOUT)
        .op("LOGout", &InFoScript::LOGout)
        .op("yscl", &InFoScript::yscl)
        .op("moregames", &InFoScript::moregames)
        .op("ShowMail", &InFoScript::ShowMail)
        .op("ShowLogOut", &InFoScript::ShowLogOut)
        .op("YSCL", &InFoScript::YSCL)
        .op("MoreGs", &InFoScript::MoreGs);
}
