/*
 * Keeps reminders sorted by due time, in memory and in a JSON file, and hands out those that have
 * come due. The constructor settles the clock, notes the start time and then loads the file.
 * schedule() turns a delay into an absolute time, and takeDue() splits the list by the current
 * time and the start time. Changes to the list are written back as a whole.
 */
#include "platform/desktop/DesktopNotifications.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"

namespace platform {

namespace {

// delayHours is left out because the due time already includes it, so fromJson() does not restore
// it. Keys and types must match what fromJson() demands.
nlohmann::json toJson(const ScheduledReminder& s) {
    const Reminder& r = s.reminder;
    return {
        {"id", r.id},
        {"due", s.dueUnixSeconds},
        {"title", r.title},
        {"message", r.message},
        {"sound", r.sound},
        {"vibrate", r.vibrate},
        {"lights", r.lights},
        {"smallIcon", r.smallIcon},
        {"smallIconColor", {r.smallIconColor.r, r.smallIconColor.g, r.smallIconColor.b, r.smallIconColor.a}},
        {"ticker", r.ticker},
        {"largeIcon", r.largeIcon}};
}

// Gives nothing unless each key is present with the right type. One such entry makes load() reject
// the whole file, so a newly required key would also reject schedules saved without it.
std::optional<ScheduledReminder> fromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    auto text = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    auto flag = [&](const char* key, bool& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_boolean()) return false;
        out = it->get<bool>();
        return true;
    };
    ScheduledReminder s;
    Reminder& r = s.reminder;
    auto id = j.find("id");
    auto due = j.find("due");
    if (id == j.end() || !id->is_number_integer() || due == j.end() || !due->is_number_integer())
        return std::nullopt;
    r.id = id->get<int>();
    s.dueUnixSeconds = due->get<std::int64_t>();
    if (!text("title", r.title) || !text("message", r.message) || !flag("sound", r.sound) ||
        !flag("vibrate", r.vibrate) || !flag("lights", r.lights) || !text("smallIcon", r.smallIcon) ||
        !text("ticker", r.ticker) || !text("largeIcon", r.largeIcon))
        return std::nullopt;
    auto colour = j.find("smallIconColor");
    // The size test guards the four indexes below. Whole numbers count as well, so [0, 0.5, 0, 1]
    // passes.
    if (colour == j.end() || !colour->is_array() || colour->size() != 4) return std::nullopt;
    for (const auto& c : *colour)
        if (!c.is_number()) return std::nullopt;
    r.smallIconColor = {(*colour)[0].get<float>(), (*colour)[1].get<float>(), (*colour)[2].get<float>(),
                        (*colour)[3].get<float>()};
    return s;
}

// Stable, so reminders due in the same second keep the order they were scheduled in, also after a
// reload.
void soonestFirst(std::vector<ScheduledReminder>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.dueUnixSeconds < b.dueUnixSeconds; });
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path dataFolder, Now now)
    : file_(dataFolder / "reminders.json"), now_(std::move(now)) {
    if (!now_)
        now_ = [] {
            return std::int64_t(std::chrono::duration_cast<std::chrono::seconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count());
        };
    // Must follow the fallback above, since calling an empty std::function throws. takeDue() later
    // uses this time to tell missed reminders from due ones.
    started_ = now_();
    load();
}

void DesktopNotifications::load() {
    nlohmann::json doc;
    std::string error;
    if (file_.read(doc, error) == JsonDataFile::Read::Ok) {
        std::vector<ScheduledReminder> read;
        const auto list = doc.is_object() ? doc.find("reminders") : doc.end();
        bool good = doc.is_object() && list != doc.end() && list->is_array();
        if (good) {
            for (const auto& entry : *list) {
                auto r = fromJson(entry);
                if (!r) {
                    good = false;
                    break;
                }
                read.push_back(std::move(*r));
            }
        }
        if (good) {
            reminders_ = std::move(read);
            // The order in the file is not relied on.
            soonestFirst(reminders_);
        } else {
            error = file_.path().string() +
                    ": expected {\"reminders\": [...]} with id, due, title, message and the look of each";
            file_.setAside("not a reminder schedule");
        }
    }
    loadError_ = error;
}

bool DesktopNotifications::save(std::string& error) const {
    // An explicit array, so that after cancelAll() the file holds [] and load() accepts it; a
    // default json value would be written as null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : reminders_) list.push_back(toJson(r));
    return file_.write({{"reminders", list}}, error);
}

bool DesktopNotifications::schedule(const Reminder& reminder, std::string& error) {
    // NaN fails both comparisons, so it needs the finite test. The upper limit is 87600 hours, or
    // 315360000 seconds, which keeps the sum below far from overflow.
    if (!std::isfinite(reminder.delayHours) || reminder.delayHours < 0 || reminder.delayHours > 24.0 * 3650) {
        error = "a reminder's delay must be from 0 to ten years";
        return false;
    }
    // A full copy, because sorting may move the new entry away from the end, where it could simply
    // be popped.
    const auto previous = reminders_;
    // Rounded to the nearest second: 1.5 hours adds 5400. A delay of 0 is due at once, and an
    // earlier reminder with the same id stays in the list.
    reminders_.push_back({reminder, now_() + std::llround(reminder.delayHours * 3600.0)});
    soonestFirst(reminders_);
    if (!save(error)) {
        reminders_ = previous;
        return false;
    }
    return true;
}

void DesktopNotifications::cancelAll() {
    reminders_.clear();
    std::string error;
    save(error);
}

std::vector<ScheduledReminder> DesktopNotifications::scheduled() const {
    return reminders_;
}

std::vector<ScheduledReminder> DesktopNotifications::takeDue() {
    const auto now = now_();
    std::vector<ScheduledReminder> due;
    std::vector<ScheduledReminder> later;
    int missed = 0;
    for (auto& r : reminders_) {
        // With a start at 1000 and now at 1500, a reminder for 1600 stays, those for 1000 and 1500
        // are handed out, and one for 900 is dropped.
        if (r.dueUnixSeconds > now)
            later.push_back(r);
        else if (r.dueUnixSeconds < started_)
            ++missed;  // fell due while the game was closed: a "come back" toast to a player who is back says
                       // nothing
        else
            due.push_back(r);
    }
    // Nothing leaves the list in this case, so frequent calls cost no file write.
    if (due.empty() && missed == 0) return due;
    if (missed) engine::logInfo("reminders: ", missed, " fell due while the game was closed; dropped");
    // Missed reminders leave the list along with the due ones, so they are counted and logged
    // once. What remains is still sorted.
    reminders_ = std::move(later);
    std::string error;
    save(error);
    return due;
}

}  // namespace platform
