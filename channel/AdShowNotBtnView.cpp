#include "channel/AdShowNotBtnView.h"

#include "runtime/ChannelServices.h"

void AdShowNotBtnView::onFirstFrame() {
    channel().ShowIconAd("0_100");
}

void AdShowNotBtnView::registerType() {
    rt::TypeRegistry::global().add<AdShowNotBtnView>().field("iconCamera",
                                                             &AdShowNotBtnView::iconCamera);
}
