// Replays every fuzz seed and every kept finding through the fuzzers' own entry functions, so the
// normal build checks them without clang.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FuzzEntries.h"

namespace {

namespace fs = std::filesystem;

// Gives the regular files directly inside the folder, without descending into subfolders. A folder
// that does not exist gives an empty list, since the error_code form of is_directory returns false
// instead of throwing.
std::vector<fs::path> inputsIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory iteration has no specified order; sorting makes runs replay the files in the same
    // order.
    std::sort(files.begin(), files.end());
    return files;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FuzzReplay : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzReplay, EverySeedAndFindingKeepsThePromises) {
    const fuzz::Target& target = GetParam();
    const auto seeds = inputsIn(fs::path(PINFISH_FUZZ_CORPUS) / target.name);
    // Seeds are required, because with none the loop could pass having checked nothing; a target
    // without findings is fine.
    ASSERT_FALSE(seeds.empty()) << "no seed corpus for " << target.name;
    auto inputs = seeds;
    for (auto& finding : inputsIn(fs::path(PINFISH_TEST_DATA) / "fuzz" / target.name))
        inputs.push_back(finding);
    for (const fs::path& file : inputs) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(target.run(bytesOf(file)), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz::targets()), [](const auto& testCase) {
    std::string name = testCase.param.name;
    // GoogleTest accepts only letters, digits and underscores in these names, so "a-b" becomes
    // "a_b".
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

}  // namespace
