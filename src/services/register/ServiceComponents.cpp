#include "services/register/ServiceComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "services/Notifynow.h"
#include "services/PhpEventHandler.h"
#include "services/PlayServicesHandler.h"
#include "services/PushController.h"
#include "services/ServicePagesView.h"
#include "services/WebViewController.h"

namespace game {

void registerServiceComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    registry.add<PlayServicesHandler>(
        "PlayServicesHandler", field("mAuthenticating", &PlayServicesHandler::mAuthenticating),
        field("UnlockAchievementsInLvls", &PlayServicesHandler::UnlockAchievementsInLvls));
    registry.add<Notifynow>("Notifynow", field("Allnotificaiontexts", &Notifynow::Allnotificaiontexts),
                            field("AllTimervalueinhrs", &Notifynow::AllTimervalueinhrs),
                            field("Timervalueinhrs", &Notifynow::Timervalueinhrs));
    registry.add<PhpEventHandler>("PhpEventHandler", field("EventURL", &PhpEventHandler::EventURL));
    registry.add<WebViewController>("WebViewController",
                                    field("listenBackKey", &WebViewController::listenBackKey));
    registry.add<ServicePagesView>("ServicePagesView", field("exitPage", &ServicePagesView::exitPage),
                                   field("exitLinkText", &ServicePagesView::exitLinkText),
                                   field("moreGamesPage", &ServicePagesView::moreGamesPage),
                                   field("moreGamesLinkText", &ServicePagesView::moreGamesLinkText),
                                   field("scoresPage", &ServicePagesView::scoresPage),
                                   field("scoresTitle", &ServicePagesView::scoresTitle),
                                   field("scoresList", &ServicePagesView::scoresList),
                                   field("toast", &ServicePagesView::toast),
                                   field("toastText", &ServicePagesView::toastText),
                                   field("toastSeconds", &ServicePagesView::toastSeconds),
                                   field("reminderCheckSeconds", &ServicePagesView::reminderCheckSeconds));
    registry.add<PushController>("PushController", field("list", &PushController::list),
                                 field("summary", &PushController::summary),
                                 field("backScene", &PushController::backScene));
}

}  // namespace game
