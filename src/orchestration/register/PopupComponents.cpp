/*
 * Makes the popups, the rate button and the toast available to content by name, with the object
 * references, texts and timings that content supplies. The handlers look after their own opening
 * and closing; this table only connects them to the objects they show, hide and move. ToastOverlay
 * reads its Panel as early as onCreate, so its fields have to be filled in by then.
 */
#include "orchestration/register/PopupComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "orchestration/popups/CoinsClaimPopHandler.h"
#include "orchestration/popups/DailyRewardPopup.h"
#include "orchestration/popups/ExitPopHandler.h"
#include "orchestration/popups/FBLikeNewHandler.h"
#include "orchestration/popups/RateBtnHandler.h"
#include "orchestration/popups/RatePopHandler.h"
#include "orchestration/popups/SharePopHandler.h"
#include "orchestration/popups/ToastOverlay.h"
#include "orchestration/popups/WelcomePageHandler.h"

namespace game {

void registerPopupComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    // PopUp is the part that Open slides in, while showing and hiding act on the object that
    // carries the handler. The rate and share popups use their PopUp in the same way.
    registry.add<WelcomePageHandler>("WelcomePageHandler", field("PopUp", &WelcomePageHandler::PopUp),
                                     field("ClaimBtn", &WelcomePageHandler::ClaimBtn),
                                     field("Desc", &WelcomePageHandler::Desc));
    // The order of FillStars matters: StarClick fills the list from the front, so the first star
    // must come first. The star count and the number needed for the store page are constants in
    // the class, not fields.
    registry.add<RatePopHandler>(
        "RatePopHandler", field("PopUp", &RatePopHandler::PopUp),
        field("FillStars", &RatePopHandler::FillStars), field("RateBtn", &RatePopHandler::RateBtn),
        field("ThankYouBtn", &RatePopHandler::ThankYouBtn), field("Desc", &RatePopHandler::Desc));
    // Needs no fields, because it looks up the Button on its own object; placed on an object
    // without one, it logs an error when it starts.
    registry.add<RateBtnHandler>("RateBtnHandler");
    // CloseBtn is the object that grows in late; its delay is the constant kCloseDelay, so content
    // cannot change it here.
    registry.add<SharePopHandler>("SharePopHandler", field("PopUp", &SharePopHandler::PopUp),
                                  field("CloseBtn", &SharePopHandler::CloseBtn),
                                  field("Desc", &SharePopHandler::Desc));
    registry.add<FBLikeNewHandler>("FBLikeNewHandler");
    registry.add<ExitPopHandler>("ExitPopHandler", field("ExitInNoNet", &ExitPopHandler::ExitInNoNet),
                                 field("PopUp", &ExitPopHandler::PopUp),
                                 field("YesBtn", &ExitPopHandler::YesBtn),
                                 field("NoBtn", &ExitPopHandler::NoBtn));
    registry.add<CoinsClaimPopHandler>("CoinsClaimPopHandler", field("PopUp", &CoinsClaimPopHandler::PopUp),
                                       field("CloseBtn", &CoinsClaimPopHandler::CloseBtn),
                                       field("Desc", &CoinsClaimPopHandler::Desc),
                                       field("RewardDesc", &CoinsClaimPopHandler::RewardDesc),
                                       field("VideoBtn", &CoinsClaimPopHandler::VideoBtn));
    // Content knows it by its older name.
    registry.add<DailyRewardPopup>("Dailyrewardscript",
                                   field("Rewardpopuptypes", &DailyRewardPopup::Rewardpopuptypes),
                                   field("Allclaimsbuttons", &DailyRewardPopup::Allclaimsbuttons));
    // Values given by content replace the defaults of 0.25, 2.5 and 0.5 seconds. Fading works on
    // the graphics found under Panel, so a Message placed outside it would not fade or hide with
    // the box.
    registry.add<ToastOverlay>("ToastOverlay", field("Panel", &ToastOverlay::Panel),
                               field("Message", &ToastOverlay::Message),
                               field("fadeInSeconds", &ToastOverlay::fadeInSeconds),
                               field("holdSeconds", &ToastOverlay::holdSeconds),
                               field("fadeOutSeconds", &ToastOverlay::fadeOutSeconds));
}

}  // namespace game
