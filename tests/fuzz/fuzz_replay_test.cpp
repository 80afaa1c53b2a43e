// Every fuzz target replays its seed corpus and every input that once broke it, so that
// `make test` keeps what the fuzzers found fixed without needing clang.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/temp_folder.h"
#include "fuzz_target.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFuzz = fs::path(ANTLINE_SOURCE_DIR) / "fuzz";

std::vector<fs::path> Inputs(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(FuzzReplay, EveryTargetHasASeedCorpusAndEveryCorpusATarget) {
    std::set<std::string> targets;
    for (const antline_fuzz::Target& t : antline_fuzz::Targets()) targets.insert(t.name);
    std::set<std::string> corpora;
    for (const auto& entry : fs::directory_iterator(kFuzz / "corpus"))
        corpora.insert(entry.path().filename().string());
    EXPECT_EQ(targets, corpora);
    for (const std::string& name : targets)
        EXPECT_FALSE(Inputs(kFuzz / "corpus" / name).empty()) << name;
}

TEST(FuzzReplay, CorporaAndPastCrashesRunClean) {
    for (const antline_fuzz::Target& target : antline_fuzz::Targets()) {
        for (const char* kind : {"corpus", "crashes"}) {
            for (const fs::path& file : Inputs(kFuzz / kind / target.name)) {
                SCOPED_TRACE(file.string());
                const std::string bytes = engine::testing::ReadAll(file);
                // A failure here aborts the test program: the file named above is the input.
                std::fprintf(stderr, "%s\n", file.c_str());
                EXPECT_EQ(
                    target.body(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                    0);
            }
        }
    }
}

}  // namespace
