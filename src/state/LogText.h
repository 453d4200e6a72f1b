#pragma once
// The game's log lines that tests, tools and the kill and soak runs look for. The code that writes
// a line and the code that looks for it both use these, so neither can drift from the other. A
// line with a value at its end has its fixed part here (the writer appends the value); a line
// with values inside it has a function that makes the whole line.
#include <string>
#include <string_view>

namespace game::LogText {

// The binary: its start, its end and what stops it.

inline constexpr char pinfishStartedInScene[] = "pinfish started in scene ";
inline constexpr char pinfishStoppedAfter[] = "pinfish stopped after ";
inline std::string pinfishStopped(long long frames) {
    return pinfishStoppedAfter + std::to_string(frames) + " frames";
}
inline constexpr char cannotStart[] = "cannot start: ";
// Why --page cannot open a page; tools/make-screenshots reads the first to count a scene's pages
// and skips a page that the second names.
inline constexpr char scenePagesUpTo[] = " has pages 0 to ";
inline constexpr char scenePageEmpty[] = " is empty";
inline std::string pageOutOfRange(int page, std::string_view scene, int lastPage) {
    return "--page " + std::to_string(page) + ": the scene " + std::string(scene) + scenePagesUpTo +
           std::to_string(lastPage);
}
inline constexpr char offline[] = "offline: the network is treated as unreachable";

// The autoplayer (--autoplay): a line of counts every game minute and one when it stops, and,
// on its report pipe, "autoplay complete LEVEL" as each level-complete page shows.

inline constexpr char autoplayMinute[] = "autoplay: minute ";
inline constexpr char autoplayStoppedAfter[] = "autoplay: stopped after ";
inline constexpr char autoplayComplete[] = "autoplay complete ";

// The save log (--log-saves): "save KEY KIND VALUE" before a write and "saved KEY" once the store
// has acknowledged it with the write in the file; "delete KEY" / "deleted KEY" alike; a batch is
// "batch" ... "saved-batch"; "refused ..." when the store kept the write for this run only.

inline constexpr char saveWrite[] = "save ";
inline constexpr char saved[] = "saved ";
inline constexpr char deleteWrite[] = "delete ";
inline constexpr char deleted[] = "deleted ";
inline constexpr char deleteAllWrite[] = "delete-all";
inline constexpr char deletedAll[] = "deleted-all";
inline constexpr char batch[] = "batch";
inline constexpr char savedBatch[] = "saved-batch";
// A write the store kept for this run only (read-only or in memory): never counted as on disk.
inline constexpr char refused[] = "refused ";
inline constexpr char refusedAll[] = "refused-all";
inline constexpr char refusedBatch[] = "refused-batch";

// Sound and music.

inline constexpr char noAudioSystem[] = "SoundManager: no audio system, the scene plays no sound";
inline std::string musicState(bool muted, int musicStat) {
    return std::string(" ismutemusic") + (muted ? "True" : "False") + " musicStats" +
           std::to_string(musicStat);
}
inline constexpr char musicDisabled[] = "DisableMusic";
inline constexpr char musicEnabled[] = "EnableMusic";

// Coins.

inline constexpr char addCoins[] = "-->> AddCoins ";
inline constexpr char notEnoughCoins[] = "Not enough coins ";

// Level play.

// The level controller starts a level: its number follows.
inline constexpr char levelInit[] = "currentLevel to INIT ";
inline constexpr char pinPulled[] = "pull Pin";
inline constexpr char pinFrozenTo[] = "PinFreezTo ";  // then "True" or "False"
inline constexpr char pinDragDirection[] = "moveDirection ";
inline constexpr char pinHitCheck[] = "hit check on pin";  // then the main camera's name
inline constexpr char pinHits[] = "hits ";                 // then the tag of the collider hit
inline constexpr char pathIndexExceeds[] = "myPathIndex exceeds ";
inline constexpr char pathIndexLesser[] = "myPathIndex lesser ";
inline constexpr char particleCreated[] = "created.. ";
inline constexpr char levelWaterDrops[] = "InitLevelWaterLevels ";
inline std::string waterSuccess(int filled, int total) {
    return "Success waterDropsFilled " + std::to_string(filled) + " totalWaterDrops " + std::to_string(total);
}
inline constexpr char starsCollected[] = "starsCollected ";
inline constexpr char lavaFail[] = "Fail";
inline constexpr char fishHappy[] = "MakeFishHappy";

// Pages and the level's result.

inline constexpr char startPageIndex[] = " StartPageIndex ";
inline constexpr char showPage[] = "ShowPageFun ";
inline std::string pageShown(std::string_view scene, int page) {
    return "current Scene " + std::string(scene) + " pageIndex " + std::to_string(page);
}
inline std::string levelUnlocked(int level, int bestScore) {
    return "unlocked " + std::to_string(level) + " best Score " + std::to_string(bestScore);
}
inline std::string sceneLoadedSingle(std::string_view scene) {
    return "Scene loaded: " + std::string(scene) + ", mode Single";
}
inline constexpr char showScores[] = "Show Scores";
inline constexpr char showStars[] = "ShowStars ";
inline constexpr char keysCollected[] = "keysCollected ";
inline constexpr char totalCompletes[] = "totalCompletes ";
// "DotsFilled" DOTS " barFilled " FILL
inline constexpr char dotsFilled[] = "DotsFilled";
inline constexpr char barFilled[] = " barFilled ";
inline constexpr char continueGame[] = "Continue Game ";
inline constexpr char totalFailsOfLevel[] = "totalFails : ";
inline constexpr char timerFinished[] = "timer Finished successfully..";
inline constexpr char launchLoadingWithoutScenes[] = "LaunchLoading: no scene manager to open ";

// Chests.

inline constexpr char randomChest[] = "randChest ";
inline std::string chestOpened(std::string_view chest, int chestsOpen) {
    return "open CHest " + std::string(chest) + " chestsOpen " + std::to_string(chestsOpen);
}

// Game services, web views and reminders.

inline constexpr char playServicesAuthenticated[] = "---------- play services authenticated=";
inline constexpr char autoSignInCheck[] = "----------------CheckAutoSignIn 111111";
inline constexpr char autoSignInFirstTime[] = "----------------CheckAutoSignIn 222222222";
inline constexpr char autoSignInSilently[] = "----------------CheckAutoSignIn 333333";
inline constexpr char authenticatingInBackground[] = "------------ Google Authenticating in background";
inline constexpr char signInStart[] = "----------- playservices 111111111";
inline constexpr char signInAsk[] = "----------- playservices 222222222";
inline constexpr char signInFailed[] = "(Meanderly) Sign-in failed...";
inline constexpr char signedIn[] = " Signed in!";
inline constexpr char showLeaderboardsCalled[] = "ShowLeaderBoards called";
inline constexpr char leaderboardsShown[] = "ShowLeaderBoards UI called instance=";
inline constexpr char showAchievementsCalled[] = "ShowAchievements called";
inline constexpr char achievementsShown[] = "ShowAchievements UI called=";
inline constexpr char cannotShowAchievements[] = "Cannot show Achievements, not logged in";
inline constexpr char achievementCheckLevel[] = "--------------- CheckUnlockAchievement 1111 lvlno=";
inline constexpr char achievementCheckIndex[] = "--------------- CheckUnlockAchievement 22222222 indx=";
inline constexpr char achievementUnlocked[] = "Achievement unlocked";  // then "True" or "False"
inline constexpr char scoreSubmitted[] = "Score submitted to LB";
inline constexpr char cannotShowLeaderboard[] = "Cannot show leaderboard: not authenticated";
inline constexpr char showLeaderboardsClick[] = "--- Show Leaderboards click";
inline constexpr char showAchievementsClick[] = "--- Show Achievements click";
inline constexpr char toastShown[] = "----------- callToShowToastMsg";
inline constexpr char openLink[] = "---------- OpenLink=";
inline constexpr char exitApp[] = "----------ExitApp---";
inline constexpr char reminderSent[] = "SendCustom 2222222";
inline constexpr char remindersCancelled[] = "--- Notificationmanager CancelAll";
inline constexpr char reminderFailed[] = "------- Notification manager exception";

// The launch and the interstitial schedule.

// A KeepAcrossScenes on an object that has a parent.
inline std::string notKeptAcrossScenes(std::string_view object) {
    return "KeepAcrossScenes on \"" + std::string(object) +
           "\": only a root object can be kept across scenes";
}
inline constexpr char welcomeGiftOpen[] = "----------- welcomegift open";
inline constexpr char giveWelcomeGift[] = "------Give welcome gift";
inline constexpr char openMenuScene[] = "------OpenMenuScene";
inline constexpr char menuSceneLoadedBreak[] = "--------- Open Menu Scene menu loaded break";
inline constexpr char callToOpenMenuScene[] = "-------- CallToOpenMenuScene IsFromXml=";
inline constexpr char showAd[] = "------------ Show Ad ----------- AdIndexAtRAdsList=";
inline constexpr char waitForAdDelay[] = "------- Wait for addelay or Ads Not Activated";
inline constexpr char adsNotActivated[] = "----------- Ads Not Activated";
// "--- Request AdWith Delay SessionCount=" COUNT "::AdsStartFromSession=" FROM
inline std::string requestAdWithDelay(int sessionCount, int adsStartFromSession) {
    return "--- Request AdWith Delay SessionCount=" + std::to_string(sessionCount) +
           "::AdsStartFromSession=" + std::to_string(adsStartFromSession);
}
inline constexpr char requestAdException[] = "Request Ad With Delay exception=";
inline constexpr char passEvent[] = "---- PassEvent Buttonref=";
inline constexpr char facebookAdHandlerDestroyed[] = "FacebookAdHandler was destroyed!";
inline constexpr char privacyPolicyClick[] = "privacypolicy button click url=";
inline constexpr char termsOfServiceClick[] = "Termsofservice button click url=";

// The remote documents.

inline constexpr char noInternetForXml[] = "No Internet Connection to get XML data";
inline constexpr char commonXmlReaderStart[] = "------------------------XML Reader Start";
inline constexpr char menuAdXmlReaderStart[] = "------------------------MenuAdXML Reader Start";
inline constexpr char xmlRequestError[] = "---------- error DoSomething";
inline constexpr char xmlParseError[] = "----------------Error loading :\n";
inline constexpr char xmlLoaded[] = "------------------------ loaded";
// Ends the line of a common document whose read stopped at a bad setting.
inline constexpr char xmlReadStopped[] = "; the read stops here and the later settings keep their defaults";
inline constexpr char readingXmlData[] = "---------- ReadingXmlData ------------";
inline constexpr char xmlMenuAdDisabled[] = "xml load handler call menuscene medu ad disabled case";
inline constexpr char foundSameIdentifier[] = "----------found same identifier";
inline constexpr char bundleNodeNotFound[] = "bundle identifier node not found";
inline constexpr char menuAdNotLoaded[] = "menuAd not loaded=";
// A downloaded house-ad or more-games picture refused by its check (broken, too large, or a decode
// over its scan or time budget); the address and the reason follow.
inline constexpr char pictureDropped[] = "remote picture dropped: ";
inline constexpr char moreGamesImageError[] = "XMLLoadHandler DownloadImg error 1111=";
inline constexpr char moreGameImageNotLoaded[] = "------ MoreGame Image not loaded yet";
// A house ad tile or small video that cannot show; the reason follows.
inline constexpr char internalAdError[] = "--------- Internal Advertisement Got Error =";

// House videos.

inline constexpr char houseVideoDownloadNow[] = "VideoController Download now";
inline constexpr char downloadVideoPath[] = "------------ Video Controller DownloadVideo path=";
inline constexpr char videoFileAlreadyExists[] = "---------------------------------- file already exist";
inline constexpr char videoDownloadSuccess[] =
    "*************************************  Download Success bytes length=";
inline constexpr char videoDownloadError[] = "****************** Video download error";
inline constexpr char deleteOldVideo[] = "*********************************** delete file";
inline constexpr char showGameAdPath[] = "ShowGameAd Path=";
inline constexpr char gameAdPathExists[] = "----Show Game Ad Path exists";

}  // namespace game::LogText
