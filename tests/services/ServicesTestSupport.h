/*
 * Gives the service tests a headless engine whose outside services are fakes that a test can set
 * up and inspect. The installed service set points game code at those fakes, and components made
 * through the helper act on them as the engine steps. The remote-configuration host stands apart
 * from the fixture: a test that needs links creates one, and it stays registered as the current
 * host for as long as it lives.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "Services.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "orchestration/RemoteConfigHost.h"
#include "platform/FakeGameServices.h"
#include "platform/FakeLinkOpener.h"
#include "platform/FakeLocalNotifications.h"
#include "platform/FakeNetworkReachability.h"
#include "platform/FakePhoneBridge.h"
#include "platform/MemoryStore.h"
#include "services/ServiceSettings.h"
#include "state/Prefs.h"
#include "support/EngineFixture.h"
#include "support/LogLines.h"

namespace services_test {

// A remote-configuration host holding only the links the web view reads.
class LinksHost : public game::RemoteConfigHost {
  public:
    LinksHost() { setInstance(this); }
    ~LinksHost() override { clearInstance(this); }
    game::AdManagerSettings& adManager() override { return ad; }
    game::AllAdsHandlerSettings& allAdsHandler() override { return ads; }
    game::GameResolution gameResolution() const override { return {}; }
    bool isNetworkReachable() override { return true; }

    game::AdManagerSettings ad;
    game::AllAdsHandlerSettings ads;
};

// A headless engine with fakes for every outside service, a memory store and the built-in
// service identifiers.
class ServicesFixture : public testing_support::EngineFixture {
  protected:
    void SetUp() override { game::ServiceSettings::override(game::ServiceSettings{}); }
    // The engine is torn down first, so whatever runs then still sees the overridden settings; the
    // empty optional afterwards drops the override.
    void TearDown() override {
        EngineFixture::TearDown();
        game::ServiceSettings::override(std::nullopt);
    }

    // A component on a new object, its fields set by `setup` before its onCreate runs.
    template <class C, class Setup>
    C* make(Setup setup, const char* name = "Services") {
        engine::GameObject* o = world().createObject(name);
        // An inactive object holds back the new component's onCreate, so `setup` can fill the
        // fields first; setActive(true) then lets it run.
        o->setActive(false);
        C* c = o->addComponent<C>();
        setup(*c);
        o->setActive(true);
        return c;
    }
    template <class C>
    C* make() {
        return make<C>([](C&) {});
    }

    platform::MemoryStore store;
    platform::FakeGameServices games;
    platform::FakeLocalNotifications reminders;
    platform::FakePhoneBridge bridge;
    platform::FakeLinkOpener links;
    platform::FakeNetworkReachability reachability{true};
    // Declared after the fakes because members are destroyed in reverse order: this set holds
    // pointers to them and must go first.
    app::InstalledServices services{{.store = &store,
                                     .linkOpener = &links,
                                     .reachability = &reachability,
                                     .gameServices = &games,
                                     .notifications = &reminders,
                                     .bridge = &bridge}};
    testing_support::LogLines log;
};

}  // namespace services_test
