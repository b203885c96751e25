#pragma once
// The menu's channel-dependent buttons: logout, privacy policy, more games and the
// customer-service mail line follow the settings the channel package reports, and the exit
// button either opens the game's own exit panel or hands leaving over to the package.
#include "runtime/ChannelServices.h"
#include "runtime/Script.h"
#include "runtime/ui/Label.h"

class InFoScript : public rt::Script {
    RT_TYPE(InFoScript)
  public:
    rt::SceneObject* SHOWEX = nullptr;    // the game's own exit panel
    rt::SceneObject* SHOWLOG = nullptr;   // the logout button
    rt::SceneObject* YINSIcl = nullptr;   // the privacy-policy button
    rt::SceneObject* MOREGAME = nullptr;  // the more-games button
    rt::SceneObject* exitScreen = nullptr;
    rt::SceneObject* logoutScreen = nullptr;  // the logout confirmation panel
    rt::Label* email = nullptr;               // the customer-service mail line
    rt::SceneObject* EMAil = nullptr;         // the row that holds the mail line

    static void registerType();

    void onFirstFrame() override;

    // The argument is not used: the channel's settings decide.
    void ShowExit(bool showExit);
    void sLOGOUT();
    void LOGout();
    void yscl();
    void moregames();
    void ShowMail(bool showmail);
    void ShowLogOut(bool showLogOut);
    void YSCL(bool ysclBtn);
    void MoreGs(bool moreGames);

  private:
    void applyChannelInfo(const rt::ChannelInfo& info);
    void exitAnswered(const rt::ChannelInfo& info);
};
