// Files and arguments a careless or hostile user can hand the game: each is refused with
// a clear line and an exit code, never a crash or a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/temp_folder.h"
#include "support/antline_run.h"

namespace fs = std::filesystem;
using antline_test::AntlineRun;
using antline_test::RunAntline;

namespace {

class OutsideInputTest : public ::testing::Test {
  protected:
    engine::testing::TempFolder tmp{"outside"};
    std::string data() const { return (tmp / "data").string(); }

    AntlineRun RunScript(const fs::path& script) {
        return RunAntline(
            {"--headless", "--frames", "30", "--data-dir", data(), "--script", script.string()},
            tmp.Path(), {.env = {}, .timeoutSeconds = 60});
    }
};

TEST_F(OutsideInputTest, ScriptFieldsOfTheWrongTypeOrRangeAreRefusedBeforeTheRun) {
    struct Case {
        const char* event;
        const char* message;
    };
    const Case cases[] = {
        {R"({"t": 0.1, "key": "LeftShift", "state": 1})",
         R"(event 0: "state" must be "down" or "up")"},
        {R"({"t": 0.1, "pointer": "down", "world": [3.3e38, 0]})",
         R"(event 0: "world" values must be within)"},
        {R"({"t": 0.1, "pointer": "down", "screen": [3.3e38, 0]})",
         R"(event 0: "screen" values must be within)"},
    };
    for (const Case& c : cases) {
        const fs::path script =
            tmp.Write("script.json", std::string(R"({"events": [)") + c.event + "]}");
        const AntlineRun run = RunScript(script);
        EXPECT_EQ(run.exitCode, 2) << c.event << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(data())) << c.event;
    }
}

TEST_F(OutsideInputTest, AScriptIsSizedBeforeItIsReadAndMustBeARegularFile) {
    // A sparse gigabyte: refused from its size, without reading it into memory.
    const fs::path huge = tmp / "huge.json";
    tmp.Write("huge.json", "");
    fs::resize_file(huge, std::uintmax_t{1} << 30);
    AntlineRun run = RunScript(huge);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("over the limit of 67108864"), std::string::npos) << run.err;

    // A FIFO nobody writes to would block a plain open for ever.
    const fs::path fifo = tmp / "script.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    run = RunScript(fifo);
    ASSERT_FALSE(run.timedOut());
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("is not a regular file"), std::string::npos) << run.err;

    const fs::path folder = tmp / "a-folder";
    fs::create_directory(folder);
    run = RunScript(folder);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("is not a regular file"), std::string::npos) << run.err;
}

TEST_F(OutsideInputTest, ALevelFileNestedTooDeepIsBrokenContentNamingItsPath) {
    tmp.Write("assets/GameConst.json", R"({"characterLayer": 11, "UILayer": 5})");
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    tmp.Write("assets/levels/01_deep.json", R"({"title": "Deep", "key": )" + deep + "}");
    const AntlineRun run =
        RunAntline({"--headless", "--frames", "10", "--data-dir", data()}, tmp.Path(),
                   {.env = {{"ANTLINE_ASSETS", (tmp / "assets").string()}}, .timeoutSeconds = 120});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find("assets/levels/01_deep.json: JSON nested deeper than 64 levels"),
              std::string::npos)
        << run.err;
}

}  // namespace
