/*
 * Checks that component fields described in a registry can be read from JSON, written back as the
 * same JSON, and refused with a precise error when a value does not fit. The scene tests send a
 * small scene through the whole chain: the builder reads it into a plan, the plan resolves it and
 * then makes the objects in the world, and the test looks at the finished component. Faults
 * surface as a ContentException, so the refusal tests run tables of bad values and read the caught
 * error. The last test tries a registry alone, with registrations that break its rules.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "ContentTestSupport.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentPlan.h"
#include "engine/content/TemplateLibrary.h"

namespace content_test {
namespace {

using nlohmann::json;

// Ids of the objects of one small file, for writing references back.
class NameIds : public engine::ObjectIds {
  public:
    explicit NameIds(std::map<std::string, std::int64_t> ids) : ids_(std::move(ids)) {}
    std::int64_t idOf(const engine::GameObject* o) const override {
        if (!o) return 0;
        // Objects are looked up by name, so names within one test scene must differ. An object
        // missing from the map gives 0, the same as no object.
        auto it = ids_.find(o->name());
        return it == ids_.end() ? 0 : it->second;
    }

  private:
    std::map<std::string, std::int64_t> ids_;
};

class Registry : public ContentFixture {
  protected:
    // Only materialise is given the world, so a fault thrown by readScene or resolve leaves it
    // untouched. The plan is local, which lets a later call in the same test use the same ids
    // again.
    void loadInline(const json& scene) {
        engine::ContentPlan plan;
        engine::ContentBuilder builder(registry, library, plan);
        builder.readScene(scene, "inline.json");
        plan.resolve(registry);
        plan.materialise(world(), nullptr);
    }
    // Builds {"objects": [A with a component of these fields, B with a plain Probe]} and returns
    // A's component.
    template <class T = Probe>
    T& load(const json& fields, const std::string& type = "Probe") {
        // In these nested braces a list of pairs that each start with a text becomes a JSON object
        // and other lists become arrays, so one brace more or less changes the shape. In a field,
        // 2 refers to B and 1 points back to A itself.
        loadInline({{"objects",
                     {{{"id", 1}, {"name", "A"}, {"components", {{{"type", type}, {"fields", fields}}}}},
                      {{"id", 2}, {"name", "B"}, {"components", {{{"type", "Probe"}}}}}}}});
        return component<T>("A");
    }
    Probe& loadProbe(const json& fields, const std::string& type = "Probe") {
        return load<Probe>(fields, type);
    }
    engine::TemplateLibrary library{registry, goodAssets()};
};

TEST_F(Registry, EveryFieldKindReadsAndWritesBackTheSameValue) {
    // The fractions here (0.5, 0.125, 1.5, 2.5) are exact in binary, so a value that passes
    // through a float still compares equal when it is written back. A value such as 0.1 would not.
    const json fields = {
        {"count", 7},
        {"speed", 0.5},
        {"precise", 0.125},
        {"flag", true},
        {"label", "hi"},
        {"offset", {1.5, -2}},
        {"tint", "#ff800040"},
        {"mode", "Hold"},
        {"target", 2},
        {"peer", 2},
        {"effect", "Effect"},
        {"counts", {1, 2, 3}},
        {"points", {{0, 1}, {2.5, 3}}},
        {"targets", {2, 1, nullptr}},
        {"modes", {"Drag", "Tap"}},
        {"palette", {"#000000ff", "#ffffff80"}},
    };
    Probe& p = loadProbe(fields);
    EXPECT_EQ(p.count, 7);
    EXPECT_EQ(p.mode, Mode::Hold);
    // The field's type decides what id 2 yields: target gives the object B, while peer gives the
    // Probe on B.
    EXPECT_EQ(p.target->name(), "B");
    EXPECT_EQ(&p.peer->gameObject(), object("B"));
    ASSERT_EQ(p.targets.size(), 3u);
    EXPECT_EQ(p.targets[1]->name(), "A");
    EXPECT_FALSE(p.targets[2]);
    // The last pair of digits in the colour text is the alpha, so "#ff800040" gives 0x40.
    EXPECT_EQ(p.tint.a8(), 0x40);

    const NameIds ids({{"A", 1}, {"B", 2}});
    const engine::ComponentType& type = *registry.find("Probe");
    // Walks the JSON rather than the registered fields, so a field added to Probe is covered only
    // once it is also added above. The empty third entry of targets has to come back as null,
    // since JSON null and 0 do not compare equal.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const engine::FieldInfo* f = type.field(it.key());
        ASSERT_NE(f, nullptr) << it.key();
        EXPECT_EQ(f->encode(p, ids), it.value()) << it.key();
    }
}

TEST_F(Registry, FieldTypesDescribeWhatContentMayWrite) {
    const engine::ComponentType& type = *registry.find("Probe");
    struct Case {
        const char* field;
        engine::FieldKind kind;
        // Differs from kind only for lists, where it is the kind of one entry: targets has kind
        // List and value kind Object.
        engine::FieldKind valueKind;
        const char* described;
    };
    const Case cases[] = {
        {"count", engine::FieldKind::Int, engine::FieldKind::Int, "a whole number"},
        {"speed", engine::FieldKind::Float, engine::FieldKind::Float, "a number"},
        {"precise", engine::FieldKind::Double, engine::FieldKind::Double, "a number"},
        {"flag", engine::FieldKind::Bool, engine::FieldKind::Bool, "true or false"},
        {"offset", engine::FieldKind::Vec2, engine::FieldKind::Vec2, "a vector [x, y]"},
        {"tint", engine::FieldKind::Color, engine::FieldKind::Color, "a colour"},
        {"mode", engine::FieldKind::Enum, engine::FieldKind::Enum, "one of Tap, Drag, Hold"},
        {"target", engine::FieldKind::Object, engine::FieldKind::Object, "an object reference"},
        {"peer", engine::FieldKind::Component, engine::FieldKind::Component,
         "a reference to a content_test::Probe"},
        {"effect", engine::FieldKind::Template, engine::FieldKind::Template, "a template path"},
        {"targets", engine::FieldKind::List, engine::FieldKind::Object, "a list (each: an object reference)"},
        {"modes", engine::FieldKind::List, engine::FieldKind::Enum, "a list (each: one of Tap, Drag, Hold)"},
    };
    for (const Case& c : cases) {
        const engine::FieldInfo* f = type.field(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        EXPECT_EQ(f->type().kind, c.kind) << c.field;
        EXPECT_EQ(f->type().valueKind(), c.valueKind) << c.field;
        EXPECT_EQ(f->type().describe(), c.described) << c.field;
    }
}

TEST_F(Registry, ValuesOfTheWrongShapeAreRefused) {
    struct Case {
        const char* field;
        json value;
        const char* message;
    };
    // Whole-number checks look at how the number is written as well as its value: 1e12 is a
    // floating-point JSON number and is refused as not whole, while 5000000000 is an integer and
    // fails only on range. 1e39 is above the largest float, about 3.4e38.
    const Case cases[] = {
        {"count", 2.5, "expected a whole number"},
        {"count", "2", "expected a whole number"},
        {"count", 1e12, "expected a whole number"},
        {"count", 5000000000LL, "out of range"},
        {"speed", "fast", "expected a number"},
        {"speed", 1e39, "beyond what a float holds"},
        {"offset", {1, -1e300}, "beyond what a float holds"},
        {"flag", 1, "expected true or false"},
        {"label", 3, "expected a text"},
        {"offset", {1, 2, 3}, "expected a vector"},
        {"offset", {{"x", 1}}, "expected a vector"},
        {"tint", "#12345", "expected a colour"},
        {"tint", {1, 0, 2}, "from 0 to 1"},
        {"mode", "Slide", "is not one of Tap, Drag, Hold"},
        {"target", "B", "expected an object id"},
        {"target", -1, "0 (none) or above"},
        {"counts", 3, "expected a list"},
        {"points", {json::array({1, 2}), json::array({1})}, "expected a vector"},
    };
    for (const Case& c : cases) {
        try {
            loadProbe({{c.field, c.value}});
            // Records the failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << c.field << " accepted " << c.value.dump();
        } catch (const engine::ContentException& e) {
            EXPECT_EQ(e.error().file, "inline.json");
            EXPECT_EQ(e.error().objectName, "A");
            EXPECT_EQ(e.error().objectId, 1);
            // Matched as a part because the reported field can go on with an index, as in
            // "Probe.counts[1]".
            EXPECT_NE(e.error().field.find(std::string("Probe.") + c.field), std::string::npos) << e.what();
            EXPECT_NE(e.error().message.find(c.message), std::string::npos) << c.field << ": " << e.what();
        }
    }
    // The world is not emptied between rows, so an object left behind by any one of them would
    // show up here.
    EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(Registry, ASubclassTakesItsBaseFieldsAndPassesForTheBaseInReferences) {
    // Loading through loadProbe also shows that a lookup for Probe finds the FastProbe on A.
    Probe& p = loadProbe({{"count", 4}, {"boost", 2.0}, {"peer", 1}}, "FastProbe");
    auto* fast = dynamic_cast<FastProbe*>(&p);
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->count, 4);
    EXPECT_FLOAT_EQ(fast->boost, 2.0f);
    // Id 1 is A itself, so peer, which asks for a Probe, has to accept the FastProbe and lead back
    // to the same component.
    EXPECT_EQ(fast->peer.get(), fast);
}

TEST_F(Registry, StructsReadAsObjectsAndAValueChangesOnlyTheMembersItNames) {
    const json fields = {
        {"settings",
         {{"name", "splash"},
          {"burst", 3},
          {"keys", {{{"t", 0.5}, {"color", "#ff0000ff"}}, {{"t", 1}, {"color", "#00000000"}}}},
          {"anchor", 2}}}};
    Tuned& tuned = load<Tuned>(fields, "Tuned");
    EXPECT_EQ(tuned.settings.burst, 3);
    ASSERT_EQ(tuned.settings.keys.size(), 2u);
    EXPECT_EQ(tuned.settings.keys[1].color.a8(), 0);
    EXPECT_EQ(tuned.settings.anchor.get(), object("B"));
    const engine::FieldInfo& f = *registry.find("Tuned")->field("settings");
    // Compares the whole struct at once, so all four members, including the colours inside keys
    // and the id behind anchor, must come back as they were written.
    EXPECT_EQ(f.encode(tuned, NameIds({{"A", 1}, {"B", 2}})), fields["settings"]);
    EXPECT_EQ(f.type().describe(), "an object with name, burst, keys, anchor");

    // An instance that changes one member keeps the template's others.
    loadInline({{"objects",
                 {{{"id", 1},
                   {"template", "Tuned"},
                   {"name", "Copy"},
                   {"overrides",
                    {{{"path", ""},
                      {"components",
                       {{{"type", "Tuned"}, {"fields", {{"settings", {{"name", "changed"}}}}}}}}}}}}}}});
    // The override names only "name", so burst 20 and the single key were there before it was
    // applied. They also differ from the 3 and the two keys loaded above, so nothing was carried
    // over from that component.
    Tuned& copy = component<Tuned>("Copy");
    EXPECT_EQ(copy.settings.name, "changed");
    EXPECT_EQ(copy.settings.burst, 20);
    ASSERT_EQ(copy.settings.keys.size(), 1u);

    struct Case {
        json value;
        const char* field;
        const char* message;
    };
    // The field is compared exactly here. A wrong value deep inside is named by its full path, but
    // an unknown member or a dangling id is reported on the struct field as a whole.
    const Case bad[] = {
        {{{"nmae", "x"}}, "Tuned.settings", "there is no member \"nmae\""},
        {{{"keys", {{{"t", "soon"}}}}}, "Tuned.settings.keys[0].t", "expected a number"},
        {{{"anchor", 99}}, "Tuned.settings", "object id 99"},
        {json::array({1}), "Tuned.settings", "expected an object of members"},
    };
    for (const Case& c : bad) {
        try {
            load<Tuned>({{"settings", c.value}}, "Tuned");
            ADD_FAILURE() << "accepted " << c.value.dump();
        } catch (const engine::ContentException& e) {
            EXPECT_EQ(e.error().field, c.field) << e.what();
            EXPECT_NE(e.error().message.find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(RegistryRules, MistakesInRegistrationThrowAtOnce) {
    engine::ComponentRegistry r;
    r.add<Marker>("Marker", engine::field("speed", &Marker::speed));
    // Here the name is taken although the class is new; the next line is the reverse, a registered
    // class under a fresh name.
    EXPECT_THROW(r.add<Sized>("Marker"), std::logic_error);
    EXPECT_THROW(r.add<Marker>("MarkerAgain"), std::logic_error);
    EXPECT_THROW(
        r.add<Sized>("Sized", engine::field("size", &Sized::size), engine::field("size", &Sized::size)),
        std::logic_error);
    engine::ComponentType& gauge = r.add<Gauge>("Gauge");
    EXPECT_THROW(gauge.includeFieldsOf(*r.find("Marker")), std::logic_error);
    EXPECT_EQ(r.find<Marker>()->name(), "Marker");
    EXPECT_EQ(r.nameOf(typeid(Marker)), "Marker");
    // Only Marker and Gauge count. The refused registrations of Sized must leave no trace, or its
    // second attempt would fail for being a repeated class rather than for its repeated field.
    EXPECT_EQ(r.types().size(), 2u);
}

}  // namespace
}  // namespace content_test
