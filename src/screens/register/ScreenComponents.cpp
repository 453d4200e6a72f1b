/*
 * Tells the component registry which screen components content may create and which keys set their
 * members. Most keys map directly to a member of the component. The screen controller keeps most
 * of its fields in its parts, so its keys go through partField, which hides that split and lets
 * content write one flat object. Easing curves get a field of their own that reads and writes them
 * as names. Everything is reached from registerScreenComponents, the one function here visible
 * outside.
 */
#include "screens/register/ScreenComponents.h"

#include <string>
#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "feedback/SoundManager.h"
#include "screens/AudioPlayer.h"
#include "screens/ButtonSound.h"
#include "screens/CommonUIActions.h"
#include "screens/PageBackButton.h"
#include "screens/UIBase.h"
#include "screens/UiHandler.h"
#include "screens/register/PartField.h"

namespace game {

namespace {

// An easing curve by name; any spelling parseEase knows ("OutBack", "easeOutBack", "out-back").
template <engine::ComponentClass C>
engine::FieldDef<C> easeField(std::string name, engine::Ease C::*member) {
    // The listed names are easeName's spellings, one for each curve; decode accepts more spellings
    // than this list shows.
    engine::FieldType type = engine::FieldType::of(engine::FieldKind::Enum);
    for (engine::Ease e : engine::allEases()) type.enumNames.emplace_back(engine::easeName(e));
    // Works in two steps: the name is parsed now, and the returned function stores the result in a
    // component later. An unknown name therefore throws before any component is changed. The
    // returned function captures the curve by value and needs nothing from the JSON.
    auto decode = [member](const nlohmann::json& value, engine::FieldReader&) -> engine::FieldInfo::Apply {
        const std::string text = engine::codec::readString(value);
        const auto ease = engine::parseEase(text);
        if (!ease) throw engine::FieldValueError{"unknown easing curve \"" + text + "\"", ""};
        return [member, e = *ease](engine::Component& c, const engine::ResolvedRefs&) {
            static_cast<C&>(c).*member = e;
        };
    };
    // Writes easeName's spelling whatever content used, so "easeOutBack" and "out-back" are both
    // written back in the same form.
    auto encode = [member](const engine::Component& c, const engine::ObjectIds&) {
        return nlohmann::json(std::string(engine::easeName(static_cast<const C&>(c).*member)));
    };
    // The casts to C in both functions are unchecked; the FieldDef<C> type is what ties this field
    // to components of class C.
    return {engine::FieldInfo(std::move(name), std::move(type), std::move(decode), std::move(encode))};
}

// The page base class. Its two curves use easeField so that content can name them, and the other
// members use the ordinary field. The needFade here is the component's own key; a UiElementSet has
// a separate one inside its object.
void registerUIBase(engine::ComponentRegistry& registry) {
    using engine::field;
    registry.add<UIBase>(
        "UIBase", field("topElements", &UIBase::topElements),
        field("bottomElements", &UIBase::bottomElements), field("leftElements", &UIBase::leftElements),
        field("rightElements", &UIBase::rightElements), field("onlyFadeElements", &UIBase::onlyFadeElements),
        field("AnimElements", &UIBase::AnimElements), field("scaleElements", &UIBase::scaleElements),
        field("startupScale", &UIBase::startupScale), easeField("momentEaseIn", &UIBase::momentEaseIn),
        easeField("momentEaseOut", &UIBase::momentEaseOut),
        field("needBtnOpenSound", &UIBase::needBtnOpenSound), field("totalDelay", &UIBase::totalDelay),
        field("buttons", &UIBase::buttons), field("outDelay", &UIBase::outDelay),
        field("needTweenOut", &UIBase::needTweenOut), field("needFade", &UIBase::needFade),
        field("IsScaleAnim", &UIBase::IsScaleAnim));
}

// The screen controller. Content sets its fields by these names; most are kept by one of its parts.
void registerScreenController(engine::ComponentRegistry& registry) {
    using engine::field;
    using H = UiHandler;
    // Each of these helpers fixes one part of the controller, leaving the key and the member to be
    // given. The member parameter is auto because the fields differ in type. partField deduces the
    // part's class from both pointers, so pairing a helper with a member of another part doesn't
    // compile.
    auto pages = [](std::string name, auto member) {
        return partField(std::move(name), &H::pageSwitch, member);
    };
    auto shown = [](std::string name, auto member) {
        return partField(std::move(name), &H::display, member);
    };
    // For example, boss("bossSet1", &BossRow::bossSet1) makes the key "bossSet1" read and write
    // bossRow.bossSet1 of the controller.
    auto boss = [](std::string name, auto member) { return partField(std::move(name), &H::bossRow, member); };
    auto fish = [](std::string name, auto member) { return partField(std::move(name), &H::fishBar, member); };
    auto won = [](std::string name, auto member) { return partField(std::move(name), &H::complete, member); };
    auto lost = [](std::string name, auto member) { return partField(std::move(name), &H::fail, member); };
    // Unlike the earlier helpers' names, this one matches the part it stands for; it reaches the
    // level-flow commands' own settings, such as the help panel.
    auto flow = [](std::string name, auto member) { return partField(std::move(name), &H::flow, member); };
    using Pages = PageSwitcher;
    using Display = InLevelDisplay;
    using Complete = LevelCompleteSequence;
    using Lost = FailContinueSequence;
    // Keys share one flat namespace whichever part keeps the member, so a new key must differ from
    // all those here. A field that moves to another part needs only a different helper, and
    // content stays as it is. Some keys differ from their member, as "_soundManager" does from
    // soundManager. A value content gives "totalFails" lasts only until the controller's onStart
    // sets it to 0.
    registry.add<H>(
        "UiHandler", flow("bonusTriggerLevels", &LevelFlow::bonusTriggerLevels),
        flow("helpPanel", &LevelFlow::helpPanel), flow("pageBeforeStore", &LevelFlow::pageBeforeStore),
        pages("_soundManager", &Pages::soundManager), pages("pages", &Pages::pages),
        pages("lastPageIndex", &Pages::lastPageIndex), pages("currentPageIndex", &Pages::currentPageIndex),
        shown("levelTxt", &Display::levelTxt), shown("lcLevelNumTxt", &Display::lcLevelNumTxt),
        field("ingameDetail", &H::ingameDetail), field("textfields", &H::textfields),
        lost("failtimer", &Lost::failtimer), lost("failTimer2", &Lost::failTimer2),
        lost("tapbtn", &Lost::tapbtn), lost("resumeBtn", &Lost::resumeBtn),
        field("normalTimer", &H::normalTimer), lost("skipLevel", &Lost::skipLevel),
        shown("FishBtn", &Display::FishBtn), won("bossLvlBtn", &Complete::bossLvlBtn),
        won("chestBtn", &Complete::chestBtn), lost("timerTxt", &Lost::timerTxt),
        lost("TryAgainTypes", &Lost::TryAgainTypes), won("starAnimators", &Complete::starAnimators),
        boss("bossSet1", &BossRow::bossSet1), boss("bossSet2", &BossRow::bossSet2),
        boss("bossProgressDots", &BossRow::bossProgressDots),
        boss("bossProgressDots2", &BossRow::bossProgressDots2),
        boss("bossProgressBar", &BossRow::bossProgressBar), boss("bossEffectImg", &BossRow::bossEffectImg),
        fish("fishProgressBar", &FishBar::fishProgressBar),
        fish("fishProgressTxt", &FishBar::fishProgressTxt), lost("totalContinues", &Lost::totalContinues),
        lost("totalFails", &Lost::totalFails), field("bonusCoinsCollected", &H::bonusCoinsCollected),
        won("coinRef", &Complete::coinRef), won("coinParent", &Complete::coinParent),
        // So spelt in content.
        won("destinatioPoint", &Complete::destinationPoint), won("creationPoint", &Complete::creationPoint),
        shown("showBossIntro", &Display::showBossIntro), shown("bossIntro", &Display::bossIntro),
        lost("timerVal", &Lost::timerVal), lost("startTimer", &Lost::startTimer),
        lost("continueBtn", &Lost::continueBtn),
        // So spelt in content.
        shown("sounOn", &Display::soundOn), shown("soundOff", &Display::soundOff),
        shown("stars", &Display::stars), shown("keys", &Display::keys), shown("keyRef", &Display::keyRef),
        shown("keyOrgPoint", &Display::keyOrgPoint), shown("fadeScreen", &Display::fadeScreen),
        shown("fadeAnimator", &Display::fadeAnimator), fish("levelsTarget", &FishBar::levelsTarget),
        field("testVideoButton", &H::testVideoButton), lost("preFailPage", &Lost::preFailPage));
}

}  // namespace

// The entry point, which registers each component type of this group with the given registry. A
// new screen component has to be added here, or in a helper called from here, before content can
// name it.
void registerScreenComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    // A component without fields is still registered, since content can only create types the
    // registry knows by name.
    registry.add<CommonUIActions>("CommonUIActions");
    registerUIBase(registry);
    registerScreenController(registry);
    registry.add<PageBackButton>("PageBackButton", field("ActiveOnEnable", &PageBackButton::ActiveOnEnable));
    registry.add<ButtonSound>("ButtonSound");
    // Both values belong to the single AudioPlayer that content sets them on, so two players can
    // have different clips and volumes.
    registry.add<AudioPlayer>("AudioPlayer", field("clip", &AudioPlayer::clip),
                              field("volume", &AudioPlayer::volume));
}

}  // namespace game
