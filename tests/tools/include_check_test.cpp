// scripts/check-includes on small trees of its own: what it refuses, what it lets
// through, and a table it will not work with.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Each test writes a rule table and a small source tree into its temporary folder, runs the real
// script there as a child process, and judges it by exit code and printed text. Write comes first,
// then Check, then out(), which reads the file that Check leaves behind.
class IncludeCheckTest : public ::testing::Test {
  protected:
    void Write(const fs::path& relative, const std::string& text) {
        fs::create_directories((tmp / relative).parent_path());
        // The stream is a temporary, so the file is flushed and closed before Check starts the
        // script; an existing file is truncated.
        std::ofstream(tmp / relative) << text;
    }
    // The check's exit code; what it printed is in out().
    int Check() {
        const std::string command =
            "python3 '" ANTLINE_SOURCE_DIR "/scripts/check-includes' --root '" +
            tmp.Path().string() + "' --rules '" + (tmp / "rules.txt").string() + "' > '" +
            (tmp / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        // A script that did not exit normally gives -1, which matches none of the codes the tests
        // expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string out() { return engine::testing::ReadAll(tmp / "out.txt"); }

    engine::testing::TempFolder tmp{"include-check"};
};

TEST_F(IncludeCheckTest, RefusesAnEdgeTheTableDoesNotAllowAndNamesTheLine) {
    Write("rules.txt", "engine/core:\nengine/platform: engine/core\n");
    Write("src/engine/platform/input.h", "#pragma once\n");
    // The forbidden include is the third line of this text, hence the :3: expected below. The
    // table allows only the opposite direction, platform to core.
    Write("src/engine/core/world.h",
          "#pragma once\n#include <vector>\n#include \"engine/platform/input.h\"\n");
    EXPECT_EQ(Check(), 1);
    EXPECT_NE(out().find("src/engine/core/world.h:3: engine/core may not include engine/platform"),
              std::string::npos)
        << out();
}

TEST_F(IncludeCheckTest, LetsAllowedEdgesLibrariesAndOwnFilesThrough) {
    Write("rules.txt", "engine/core:\nengine/platform: engine/core\ngame/core: engine/*\n");
    Write("src/engine/core/world.h", "#pragma once\n#include \"engine/core/log.h\"\n");
    Write("src/engine/core/log.h", "#pragma once\n");
    Write("src/engine/platform/input.h", "#include \"engine/core/world.h\"\n#include \"SDL.h\"\n");
    Write("src/game/core/profile.h", "#include \"engine/platform/input.h\"\n");
    EXPECT_EQ(Check(), 0) << out();
}

TEST_F(IncludeCheckTest, AFileOfAModuleTheTableDoesNotNameIsRefused) {
    Write("rules.txt", "engine/core:\n");
    Write("src/engine/core/log.h", "#pragma once\n");
    // The include itself points at a listed module; it is the including file's own module that has
    // no row.
    Write("src/engine/debug/overlay.h", "#include \"engine/core/log.h\"\n");
    EXPECT_EQ(Check(), 1);
    EXPECT_NE(out().find("module engine/debug is not in"), std::string::npos) << out();
}

TEST_F(IncludeCheckTest, ATableWithACycleOrAnUnknownModuleIsRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"engine/core: engine/platform\nengine/platform: engine/core\n", "cycle"},
        {"engine/core: engine/nowhere\n", "no module of the table"},
        {"engine/core engine/math\n", "expected"},
    };
    for (auto [table, mentions] : cases) {
        Write("rules.txt", table);
        // A bad table exits with 2, distinct from the 1 of a refused include, and no source file
        // is needed to get it.
        EXPECT_EQ(Check(), 2) << table;
        EXPECT_NE(out().find(mentions), std::string::npos) << out();
    }
}

}  // namespace
