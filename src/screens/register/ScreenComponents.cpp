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
#include "screens/UIHandlerBase.h"

namespace game {

namespace {

// An easing curve by name; any spelling parseEase knows ("OutBack", "easeOutBack", "out-back").
template <engine::ComponentClass C>
engine::FieldDef<C> easeField(std::string name, engine::Ease C::*member) {
    engine::FieldType type = engine::FieldType::of(engine::FieldKind::Enum);
    for (engine::Ease e : engine::allEases()) type.enumNames.emplace_back(engine::easeName(e));
    auto decode = [member](const nlohmann::json& value, engine::FieldReader&) -> engine::FieldInfo::Apply {
        const std::string text = engine::codec::readString(value);
        const auto ease = engine::parseEase(text);
        if (!ease) throw engine::FieldValueError{"unknown easing curve \"" + text + "\"", ""};
        return [member, e = *ease](engine::Component& c, const engine::ResolvedRefs&) {
            static_cast<C&>(c).*member = e;
        };
    };
    auto encode = [member](const engine::Component& c, const engine::ObjectIds&) {
        return nlohmann::json(std::string(engine::easeName(static_cast<const C&>(c).*member)));
    };
    return {engine::FieldInfo(std::move(name), std::move(type), std::move(decode), std::move(encode))};
}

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

void registerUIHandlers(engine::ComponentRegistry& registry) {
    using engine::field;
    using H = UIHandlerBase;
    auto& base = registry.add<H>(
        "UIHandlerBase", field("_soundManager", &H::_soundManager), field("pages", &H::pages),
        field("lastPageIndex", &H::lastPageIndex), field("currentPageIndex", &H::currentPageIndex),
        field("levelTxt", &H::levelTxt), field("lcLevelNumTxt", &H::lcLevelNumTxt),
        field("ingameDetail", &H::ingameDetail), field("textfields", &H::textfields),
        field("failtimer", &H::failtimer), field("failTimer2", &H::failTimer2), field("tapbtn", &H::tapbtn),
        field("resumeBtn", &H::resumeBtn), field("normalTimer", &H::normalTimer),
        field("skipLevel", &H::skipLevel), field("FishBtn", &H::FishBtn), field("bossLvlBtn", &H::bossLvlBtn),
        field("chestBtn", &H::chestBtn), field("timerTxt", &H::timerTxt),
        field("TryAgainTypes", &H::TryAgainTypes), field("starAnimators", &H::starAnimators),
        field("bossSet1", &H::bossSet1), field("bossSet2", &H::bossSet2),
        field("bossProgressDots", &H::bossProgressDots), field("bossProgressDots2", &H::bossProgressDots2),
        field("bossProgressBar", &H::bossProgressBar), field("bossEffectImg", &H::bossEffectImg),
        field("fishProgressBar", &H::fishProgressBar), field("fishProgressTxt", &H::fishProgressTxt),
        field("totalContinues", &H::totalContinues), field("totalFails", &H::totalFails),
        field("bonusCoinsCollected", &H::bonusCoinsCollected), field("coinRef", &H::coinRef),
        field("coinParent", &H::coinParent), field("destinatioPoint", &H::destinatioPoint),
        field("creationPoint", &H::creationPoint), field("showBossIntro", &H::showBossIntro),
        field("bossIntro", &H::bossIntro), field("timerVal", &H::timerVal),
        field("startTimer", &H::startTimer), field("continueBtn", &H::continueBtn),
        field("sounOn", &H::sounOn), field("soundOff", &H::soundOff), field("stars", &H::stars),
        field("keys", &H::keys), field("keyRef", &H::keyRef), field("keyOrgPoint", &H::keyOrgPoint),
        field("fadeScreen", &H::fadeScreen), field("fadeAnimator", &H::fadeAnimator),
        field("levelsTarget", &H::levelsTarget), field("testVideoButton", &H::testVideoButton),
        field("preFailPage", &H::preFailPage));
    (void)base;  // the game's UiHandler (its own fields and the base's) registers with the flow components
}

}  // namespace

void registerScreenComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    registry.add<CommonUIActions>("CommonUIActions");
    registerUIBase(registry);
    registerUIHandlers(registry);
    registry.add<PageBackButton>("PageBackButton", field("ActiveOnEnable", &PageBackButton::ActiveOnEnable));
    registry.add<ButtonSound>("ButtonSound");
    registry.add<AudioPlayer>("AudioPlayer", field("clip", &AudioPlayer::clip),
                              field("volume", &AudioPlayer::volume));
}

}  // namespace game
