// The one reader of the game's JSON settings files: values read as the content field codec reads
// them, every fault in the form `field "F": expected ..., got ...`, the file in front when a file
// is loaded, and the built-in values kept whatever is wrong.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/SettingsFile.h"
#include "engine/content/SettingsObject.h"
#include "support/LogLines.h"

namespace {

using engine::SettingsObject;
using engine::settings::between;

// A small settings document of every shape the game's files use.
struct Sample {
    // The initial values here and below are the built-in ones, which stand when the document
    // leaves a key out.
    int count = 5;
    double rate = 0.5;
    std::string name = "built-in";
    bool on = true;
    std::vector<std::string> links{"a"};
    int innerLevel = 1;
    std::vector<std::string> entries;

    // Reads one key per call, and a bad value is noted as a fault instead of ending the function.
    // The order of the calls thus settles which of several faults comes first: count before rate.
    static void read(SettingsObject& doc, Sample& out) {
        // Has to name each key read below, or a document that uses it would be refused as having
        // an unknown key. The error text repeats the names in this order.
        doc.onlyKeys({"count", "rate", "name", "on", "links", "inner", "byName"});
        doc.read("count", out.count, between(1, 100));
        doc.read("rate", out.rate, between(0.0, 1.0));
        doc.read("name", out.name, engine::settings::nonEmptyText);
        doc.read("on", out.on);
        doc.read("links", out.links);
        // Without an inner object the block is skipped and innerLevel stays 1. Faults found
        // through inner carry its name in front, as in inner.level.
        if (auto inner = doc.object("inner")) inner->read("level", out.innerLevel);
        // Entries come sorted by key, as nlohmann's default object type keeps them: a document
        // with b before a still gives a=1, b=2.
        for (auto& [entry, object] : doc.objects("byName")) {
            int size = 0;
            // An entry is added only if its size was read, so a bad value does not slip in as
            // "a=0".
            if (object.read("size", size)) out.entries.push_back(entry + "=" + std::to_string(size));
        }
    }
    // Gives nullopt and fills error if anything in the document is at fault, so a caller does not
    // get a Sample that is half read.
    static std::optional<Sample> fromJsonText(std::string_view text, std::string& error) {
        return engine::settings::readDocument<Sample>(text, error, &Sample::read);
    }
};

TEST(SettingsObjectTest, ReadsWhatTheDocumentSaysAndKeepsTheBuiltInValuesOfWhatItLeavesOut) {
    std::string error;
    auto all =
        Sample::fromJsonText(R"({"count": 7, "rate": 0.25, "name": "n", "on": false, "links": ["x", "y"],
        "inner": {"level": 3}, "byName": {"b": {"size": 2}, "a": {"size": 1}}})",
                             error);
    ASSERT_TRUE(all) << error;
    EXPECT_EQ(all->count, 7);
    EXPECT_EQ(all->rate, 0.25);
    EXPECT_EQ(all->name, "n");
    EXPECT_FALSE(all->on);
    EXPECT_EQ(all->links, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(all->innerLevel, 3);
    EXPECT_EQ(all->entries, (std::vector<std::string>{"a=1", "b=2"}));

    // An empty object is a valid document, as no key is required.
    auto none = Sample::fromJsonText("{}", error);
    ASSERT_TRUE(none) << error;
    EXPECT_EQ(none->count, 5);
    EXPECT_EQ(none->name, "built-in");
    EXPECT_EQ(none->links, std::vector<std::string>{"a"});
}

TEST(SettingsObjectTest, EveryFaultNamesItsFieldAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Goes from the whole document down to nested values, whose paths are spelled links[1],
    // inner.level and byName.a.size. In the cut-off text, {"count": 3, takes up 12 characters, so
    // the parser meets the end at column 13.
    const Case cases[] = {
        {"[1]", "expected an object, got a list"},
        {"{\"count\": 3,", "malformed JSON at line 1, column 13"},
        {R"({"count": "7"})", "field \"count\": expected a whole number, got the text \"7\""},
        {R"({"count": 0})", "field \"count\": expected a whole number from 1 to 100, got the number 0"},
        {R"({"rate": 2})", "field \"rate\": expected a number from 0 to 1, got the number 2"},
        {R"({"name": ""})", "field \"name\": expected a non-empty text, got the text \"\""},
        {R"({"on": 1})", "field \"on\": expected true or false, got the number 1"},
        {R"({"links": "x"})", "field \"links\": expected a list, got the text \"x\""},
        {R"({"links": ["x", 3]})", "field \"links[1]\": expected a text, got the number 3"},
        {R"({"inner": []})", "field \"inner\": expected an object, got a list"},
        {R"({"inner": {"level": null}})", "field \"inner.level\": expected a whole number, got null"},
        {R"({"byName": {"a": 4}})", "field \"byName.a\": expected an object, got the number 4"},
        {R"({"byName": {"a": {"size": true}}})",
         "field \"byName.a.size\": expected a whole number, got true"},
        {R"({"cuont": 1})",
         "field \"cuont\": unknown key \"cuont\" (known: count, rate, name, on, links, inner, byName)"},
        // The first of several faults.
        {R"({"count": 0, "rate": 2})",
         "field \"count\": expected a whole number from 1 to 100, got the number 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(Sample::fromJsonText(c.text, error));
        // Compares only as much of the error as the case spells out, so the message may go on
        // after that; one that is too short still fails.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error);
    }
}

TEST(SettingsObjectTest, AValueThatDoesNotFitLeavesTheOneItWouldReplace) {
    nlohmann::json json = nlohmann::json::parse(R"({"count": "many", "rate": 0.75})");
    std::vector<std::string> faults;
    // Built directly on parsed JSON, without readDocument, so that the result of each single read
    // can be seen.
    SettingsObject doc(json, faults);
    int count = 5;
    // Starts at 0, unlike the document's 0.75, so the check below proves that a fault in count
    // does not stop the next read.
    double rate = 0;
    EXPECT_FALSE(doc.read("count", count));
    EXPECT_TRUE(doc.read("rate", rate));
    EXPECT_EQ(count, 5);
    EXPECT_EQ(rate, 0.75);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(doc.lastFault(), "field \"count\": expected a whole number, got the text \"many\"");
}

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An output stream does not create folders, so dir must be there before write is called.
        std::filesystem::create_directories(dir);
        file = dir / "sample.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // loader opens it.
    void write(const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }

    // The process id keeps test programs that run side by side out of each other's folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pinfish-settings-" + std::to_string(::getpid()));
    std::filesystem::path file;
};

TEST_F(SettingsFileTest, AMissingOrBadFileLogsTheFileAndWhyAndGivesTheBuiltInValues) {
    // make brings the file into the state the case needs, and says is the text that must follow
    // the file's path in the log.
    struct Case {
        std::function<void()> make;
        std::string says;
    };
    // The lambdas run in the loop below, not here. In the last case the letters alone fill
    // kMaxSettingsBytes, and the 12 characters of key, quotes and braces around them take the file
    // over the limit.
    const Case cases[] = {
        {[] {}, ": no such file; the sample uses its own values"},
        {[&] { write(R"({"count": 500})"); },
         ": field \"count\": expected a whole number from 1 to 100, got the number 500; the sample uses its "
         "own values"},
        {[&] { write("{\"name\": \"" + std::string(engine::kMaxSettingsBytes, 'x') + "\"}"); },
         ": the file is too large; the sample uses its own values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // Each case starts without a file, which is all the first one needs; removing a file that
        // is not there is no error.
        std::filesystem::remove(file);
        c.make();
        // Made before the load so that it catches its lines, and made anew each time so that an
        // earlier case's lines cannot satisfy this one.
        testing_support::LogLines log;
        const Sample s = engine::loadSettingsFile<Sample>(file, "the sample uses its own values");
        EXPECT_EQ(s.count, 5);
        // On failure it shows the last line logged, after a test for an empty list, on which
        // back() must not be called.
        EXPECT_TRUE(log.has(file.string() + c.says)) << (log.lines.empty() ? "" : log.lines.back());
    }
    // The counterpart to the loop: a loader that gave the built-in values every time would pass
    // all the cases above, but not this one.
    write(R"({"count": 9})");
    EXPECT_EQ(engine::loadSettingsFile<Sample>(file, "").count, 9);
}

}  // namespace
