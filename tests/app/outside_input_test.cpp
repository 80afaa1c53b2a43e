// Files and arguments a careless or hostile user can hand the game: each is refused with
// a clear line and an exit code, never a crash or a hang.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/temp_folder.h"
#include "support/antline_run.h"

namespace fs = std::filesystem;
using antline_test::AntlineRun;
using antline_test::RunAntline;

namespace {

// Runs the game binary on input made inside a temporary folder of the test's own. The data folder
// is only named here, not created, so its absence after a run shows that the game stopped before
// setting up its store.
class OutsideInputTest : public ::testing::Test {
  protected:
    engine::testing::TempFolder tmp{"outside"};
    fs::path data() const { return tmp / "data"; }

    // The time limit turns a run that hangs on its script into a result with timedOut() set,
    // instead of a stuck test.
    AntlineRun RunScript(const fs::path& script) {
        return RunAntline({"--headless", "--frames", "30", "--data-dir", data().string(),
                           "--script", script.string()},
                          tmp.Path(), {.env = {}, .timeoutSeconds = 60});
    }
};

// Adds the output side: Run appends a test's own options to a short three-frame run on the
// fixture's data folder.
class OutputFilesTest : public OutsideInputTest {
  protected:
    fs::path report() const { return tmp / "report.json"; }
    AntlineRun Run(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless", "--frames", "3", "--data-dir",
                                         data().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunAntline(args, tmp.Path());
    }
};

TEST_F(OutsideInputTest, ScriptFieldsOfTheWrongTypeOrRangeAreRefusedBeforeTheRun) {
    struct Case {
        const char* event;
        const char* message;
    };
    // 3.3e38 lies just under the largest float, about 3.4e38, so it converts to a finite value and
    // it takes an explicit range check to refuse it.
    const Case cases[] = {
        {R"({"t": 0.1, "key": "LeftShift", "state": 1})",
         R"(event 0: "state" must be "down" or "up")"},
        {R"({"t": 0.1, "pointer": "down", "world": [3.3e38, 0]})",
         R"(event 0: "world" values must be within)"},
        {R"({"t": 0.1, "pointer": "down", "screen": [3.3e38, 0]})",
         R"(event 0: "screen" values must be within)"},
    };
    for (const Case& c : cases) {
        // The row's event becomes the single entry of the events array, hence the index in "event
        // 0".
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
    // Created empty and then extended to 1073741824 bytes, sixteen times the limit of 67108864.
    tmp.Write("huge.json", "");
    fs::resize_file(huge, std::uintmax_t{1} << 30);
    AntlineRun run = RunScript(huge);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("over the limit of 67108864"), std::string::npos) << run.err;

    // A FIFO nobody writes to would block a plain open for ever.
    const fs::path fifo = tmp / "script.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    run = RunScript(fifo);
    // Fatal, unlike the checks after it: once a run has timed out, its exit code and message say
    // nothing about how the FIFO was handled.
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
    // 200000 nested arrays could exhaust the stack of a parser that recurses per level, so the
    // depth limit has to stop the parse early. The brackets balance, which leaves depth as the
    // only thing wrong with the value.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    tmp.Write("assets/levels/01_deep.json", R"({"title": "Deep", "key": )" + deep + "}");
    const AntlineRun run =
        RunAntline({"--headless", "--frames", "10", "--data-dir", data().string()}, tmp.Path(),
                   {.env = {{"ANTLINE_ASSETS", (tmp / "assets").string()}}, .timeoutSeconds = 120});
    // Broken content ends with 3, where a bad script or argument ends with 2.
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find("assets/levels/01_deep.json: JSON nested deeper than 64 levels"),
              std::string::npos)
        << run.err;
}

TEST_F(OutputFilesTest, AReportGoesThroughWhatIsAtItsPathAndNeverReplacesIt) {
    // A FIFO someone reads: the report flows through, and the FIFO is still one.
    const fs::path fifo = tmp / "report.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opened read-write, so that the reader neither waits for a writer nor can hang when
    // none comes (a broken game that replaced the FIFO).
    const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::string received;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        char buffer[4096];
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            // Read before the poll, not after. If done was already set and the poll still finds
            // nothing for 20 ms, the game has exited and the FIFO is drained. Read afterwards, it
            // could turn true just after an empty poll, and bytes written in between would be
            // lost.
            const bool last = done.load();
            if (::poll(&p, 1, 20) > 0) {
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n > 0) received.append(buffer, static_cast<size_t>(n));
            } else if (last) {
                return;
            }
        }
    });
    // The reader must already be running: a FIFO buffers a limited amount, so a long report would
    // block the game with nobody draining it.
    AntlineRun run = Run({"--report", fifo.string()});
    done = true;
    // Joined before received is examined, since the string has no lock of its own.
    reader.join();
    ::close(fd);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(nlohmann::json::accept(received)) << received.substr(0, 200);

    // Our own standard output under another name (as /dev/stdout is): written through it,
    // before the summary, not replaced by a new file.
    const fs::path out = tmp / "run-stdout.txt";
    // The link leads to the file that receives the run's standard output, so the report and the
    // summary share one destination.
    fs::create_symlink(out, tmp / "to-stdout");
    run = Run({"--report", (tmp / "to-stdout").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(tmp / "to-stdout"));
    // The match starts at the newline that ends the report, so summary + 1 characters take the
    // report with that newline. With the match at 500, the first 501 characters must be valid
    // JSON.
    const size_t summary = run.out.find("\nframes: ");
    ASSERT_NE(summary, std::string::npos) << run.out;
    EXPECT_TRUE(nlohmann::json::accept(run.out.substr(0, summary + 1))) << run.out;
}

TEST_F(OutputFilesTest, OutputsThatWouldHitTheGamesFilesOrAFolderAreRefusedBeforeTheRun) {
    ASSERT_EQ(Run({}).exitCode, 0);  // a store to protect
    const std::string store = engine::testing::ReadAll(data() / "prefs.sqlite");
    // A harmless name that leads to the store: the refusal has to follow the link rather than
    // compare names.
    fs::create_symlink(data() / "prefs.sqlite", tmp / "innocent.json");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The -wal and -shm names are the side files SQLite keeps next to a database in write-ahead
    // mode. The last row gives both outputs one path, where the second would overwrite the first.
    const Case cases[] = {
        {{"--report", (data() / "prefs.sqlite").string()}, "is a file the game keeps its data in"},
        {{"--report", (data() / "prefs.sqlite-wal").string()}, "is a file the game keeps"},
        {{"--screenshot", (data() / "prefs.sqlite-shm").string()}, "is a file the game keeps"},
        {{"--report", (tmp / "innocent.json").string()}, "is a file the game keeps"},
        {{"--report", tmp.Path().string()}, "is a folder"},
        {{"--screenshot", (tmp / "no" / "shot.png").string()}, "in a folder that does not exist"},
        {{"--report", (tmp / "same").string(), "--screenshot", (tmp / "same").string()},
         "--report and --screenshot name the same file"},
    };
    for (const Case& c : cases) {
        const AntlineRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args[1] << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Compared byte for byte with the copy taken before the refused runs.
    EXPECT_EQ(engine::testing::ReadAll(data() / "prefs.sqlite"), store);
    EXPECT_TRUE(fs::is_symlink(tmp / "innocent.json"));
}

TEST_F(OutputFilesTest, AScreenshotThatDoesNotFitOnTheDiskLeavesNothingAndFailsTheRun) {
    const fs::path shot = tmp / "shot.png";
    AntlineRun run =
        RunAntline({"--headless", "--frames", "3", "--data-dir", data().string(), "--screenshot",
                    shot.string()},
                   tmp.Path(), {.env = {}, .timeoutSeconds = 120, .fileSizeLimit = 48 * 1024});
    // The failure comes while writing, after the run was accepted, so the code is 1 and not the 2
    // of a refused argument.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("antline: screenshot: cannot write"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(shot));
    // A partly written temporary file would carry .tmp- in its name; none may stay behind.
    for (const auto& entry : fs::directory_iterator(tmp.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path();

    // The same shot without the limit: it must succeed and exceed 49152 bytes, or the first run
    // would have failed for some other reason.
    run = Run({"--screenshot", shot.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GT(fs::file_size(shot), 48u * 1024) << "the limit above must be below a real shot";
}

TEST_F(OutputFilesTest, BytesThatAreNotUtf8InPathsAreReplacedInTheReport) {
    // A damaged store in a folder whose name is not UTF-8: the warning names the folder.
    const fs::path odd = tmp / "data-\xff\xfe";
    tmp.Write("data-\xff\xfe/prefs.sqlite", "not a database");
    const AntlineRun run = RunAntline(
        {"--headless", "--frames", "3", "--data-dir", odd.string(), "--report", report().string()},
        tmp.Path());
    // A damaged store is a warning, not a failure: the run still ends with 0 and prints its
    // summary.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string text = engine::testing::ReadAll(report());
    ASSERT_TRUE(nlohmann::json::accept(text)) << text.substr(0, 300);
    // The bytes ff and fe never occur in UTF-8. Each becomes one replacement character, U+FFFD,
    // encoded as ef bf bd, so two of them follow the dash.
    EXPECT_NE(text.find("data-\xef\xbf\xbd\xef\xbf\xbd"), std::string::npos);
    EXPECT_NE(run.out.find("frames: 3"), std::string::npos) << run.out;
}

}  // namespace
