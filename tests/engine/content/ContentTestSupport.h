/*
 * Supplies the components, registrations and paths that the content tests load with. The
 * components write down what they see in onCreate or in a setter, so a test can load a file first
 * and check afterwards in which order the loader worked. registerTestComponents ties each class to
 * the type and field names used in content files, and ContentFixture fills one registry with the
 * engine's components and these before a test body runs. Tests then find the loaded objects by
 * name and read the recorded values.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/GameObject.h"
#include "engine/register/EngineComponents.h"
#include "support/EngineFixture.h"

namespace content_test {

enum class Mode { Tap, Drag, Hold };
// Pairs each enumerator with its text form; a mode added to the enum needs a pair here too.
ENGINE_ENUM_NAMES(Mode, {Mode::Tap, "Tap"}, {Mode::Drag, "Drag"}, {Mode::Hold, "Hold"})

// What a Probe found when its onCreate ran: the loader promises fields, references and the
// hierarchy are all in place by then.
struct Seen {
    bool created = false;
    int count = 0;
    std::string label;
    std::string targetName;
    std::string peerLabel;
    std::string parentName;
    std::size_t childCount = 0;
    // Counts only the references that are set, so it can be lower than targets.size().
    std::size_t targetsResolved = 0;
};

// A component with a field of every kind.
class Probe : public engine::Component {
  public:
    // Shared by every Probe, FastProbe included, and outlives a test; ContentFixture's constructor
    // sets it back to zero.
    static inline int createdCount = 0;

    int count = 0;
    float speed = 1;
    double precise = 0;
    bool flag = false;
    std::string label;
    engine::Vec2 offset{};
    engine::Color tint = engine::Color::white();
    Mode mode = Mode::Tap;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> peer;
    engine::TemplateRef effect;
    std::vector<int> counts;
    std::vector<engine::Vec2> points;
    std::vector<engine::Ref<engine::GameObject>> targets;
    std::vector<Mode> modes;
    std::vector<engine::Color> palette;
    // Left out of the registered fields, so content cannot fill it: only onCreate writes here.
    Seen seen;

  protected:
    // Copies values instead of keeping pointers, so the record still shows the moment of creation
    // after a test changes the objects. An unset reference or a missing parent is recorded as an
    // empty string.
    void onCreate() override {
        ++createdCount;
        seen.created = true;
        seen.count = count;
        seen.label = label;
        seen.targetName = target ? target->name() : "";
        seen.peerLabel = peer ? peer->label : "";
        seen.parentName = gameObject().parent() ? gameObject().parent()->name() : "";
        seen.childCount = gameObject().children().size();
        for (auto& t : targets)
            if (t) ++seen.targetsResolved;
    }
};

// A second class with a "speed" field, so a Tiled object with both needs "Class.speed".
class Marker : public engine::Component {
  public:
    int speed = 0;
};

// Takes its values from a Tiled object's shape.
class Sized : public engine::Component {
  public:
    engine::Vec2 size{};
    float radius = 0;
    std::vector<engine::Vec2> points;
};

// A field behind a setter, which may use its object: records the owner it saw and whether
// onCreate had run yet.
class Gauge : public engine::Component {
  public:
    float level() const { return level_; }
    // Uses gameObject(), so the component must be attached before the loader applies the field.
    // The two records describe the latest call: one made after onCreate turns setBeforeCreate back
    // to false.
    void setLevel(float v) {
        level_ = v;
        ownerSeen = gameObject().name();
        setBeforeCreate = !createdYet;
    }
    std::string ownerSeen;
    bool setBeforeCreate = false;
    bool createdYet = false;

  protected:
    void onCreate() override { createdYet = true; }

  private:
    float level_ = 0;
};

// A settings block with keyframes, as effects have.
struct Key {
    float t = 0;
    engine::Color color = engine::Color::white();
};
ENGINE_STRUCT_FIELDS(Key, member("t", &Key::t), member("color", &Key::color))

struct Settings {
    std::string name = "default";
    int burst = 10;
    std::vector<Key> keys;
    // A reference inside a nested block: resolving ids has to reach below the top level of a
    // component's fields.
    engine::Ref<engine::GameObject> anchor;
};
ENGINE_STRUCT_FIELDS(Settings, member("name", &Settings::name), member("burst", &Settings::burst),
                     member("keys", &Settings::keys), member("anchor", &Settings::anchor))

class Tuned : public engine::Component {
  public:
    Settings settings;
};

class FastProbe : public Probe {
  public:
    float boost = 0;
};

inline void registerTestComponents(engine::ComponentRegistry& r) {
    using engine::field;
    r.add<Probe>("Probe", field("count", &Probe::count), field("speed", &Probe::speed),
                 field("precise", &Probe::precise), field("flag", &Probe::flag),
                 field("label", &Probe::label), field("offset", &Probe::offset), field("tint", &Probe::tint),
                 field("mode", &Probe::mode), field("target", &Probe::target), field("peer", &Probe::peer),
                 field("effect", &Probe::effect), field("counts", &Probe::counts),
                 field("points", &Probe::points), field("targets", &Probe::targets),
                 field("modes", &Probe::modes), field("palette", &Probe::palette));
    r.add<Marker>("Marker", engine::field("speed", &Marker::speed));
    r.add<Sized>("Sized", engine::field("size", &Sized::size).fromMap(engine::MapSource::Size),
                 engine::field("radius", &Sized::radius).fromMap(engine::MapSource::Radius),
                 engine::field("points", &Sized::points).fromMap(engine::MapSource::Points));
    // Bound through getter and setter because level_ is private, which makes the setter's records
    // part of every load.
    r.add<Gauge>("Gauge", engine::property("level", &Gauge::level, &Gauge::setLevel));
    r.add<Tuned>("Tuned", engine::field("settings", &Tuned::settings));
    // The result of find is dereferenced, so Probe has to be registered before this line.
    // FastProbe's own field list names only boost; the inherited ones come from Probe's type.
    r.add<FastProbe>("FastProbe", engine::field("boost", &FastProbe::boost))
        .includeFieldsOf(*r.find("Probe"));
}

inline std::filesystem::path dataDir() {
    return std::filesystem::path(PINFISH_TEST_DATA) / "content";
}
inline engine::ContentPaths goodAssets() {
    return {dataDir() / "assets"};
}
inline engine::ContentPaths badAssets() {
    return {dataDir() / "bad"};
}

// A headless engine with a registry of the engine's and the tests' components.
class ContentFixture : public testing_support::EngineFixture {
  protected:
    // gtest builds a new fixture for each test, so no test sees another's registry or Probe count.
    // This body also runs before the members of derived fixtures are built, so what they make from
    // the registry finds it already filled.
    ContentFixture() {
        engine::registerEngineComponents(registry);
        registerTestComponents(registry);
        Probe::createdCount = 0;
    }
    engine::ComponentRegistry registry;

    // Gives the first live match in the order of world().objects(), or null if there is none. With
    // several objects of one name, the later ones cannot be reached this way.
    engine::GameObject* object(const std::string& name) {
        for (engine::GameObject* o : world().objects())
            if (o->name() == name && !o->isDestroyed()) return o;
        return nullptr;
    }
    template <class T>
    T& component(const std::string& objectName) {
        engine::GameObject* o = object(objectName);
        EXPECT_NE(o, nullptr) << objectName;
        T* c = o ? o->getComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << objectName;
        return *c;
    }
};

}  // namespace content_test
