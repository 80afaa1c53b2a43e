#pragma once
// Runs the game binary as a user would, for tests of the command line, exit codes and
// what a run leaves behind. Arguments go to execv as they are (no shell, so any bytes
// in a path arrive untouched); stdout and stderr are captured through files in `workDir`.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/temp_folder.h"

namespace antline_test {

struct AntlineRun {
    int exitCode = -1;  // 128 + signal when a signal ended it; -2 when it was killed for time
    std::string out;
    std::string err;
    bool timedOut() const { return exitCode == -2; }
};

struct RunOptions {
    std::vector<std::pair<std::string, std::string>> env;  // set in the child only
    double timeoutSeconds = 120;
    // When set, files the game writes may grow to this many bytes and no further (a full
    // disk, as root too); writes past it fail with EFBIG.
    long fileSizeLimit = 0;
    // When set, called every few milliseconds while the game runs, with its process id,
    // until it returns true (to signal the game once it has got somewhere).
    std::function<bool(pid_t)> whileRunning = nullptr;
};

inline AntlineRun RunAntline(const std::vector<std::string>& args,
                             const std::filesystem::path& workDir, const RunOptions& options = {}) {
    const std::filesystem::path outFile = workDir / "run-stdout.txt";
    const std::filesystem::path errFile = workDir / "run-stderr.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (const auto& [name, value] : options.env) ::setenv(name.c_str(), value.c_str(), 1);
        if (options.fileSizeLimit > 0) {
            ::signal(SIGXFSZ, SIG_IGN);  // stays ignored across exec: writes fail instead
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(options.fileSizeLimit);
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = ::open(workDir.c_str(), O_RDONLY | O_DIRECTORY);  // nothing to read
        if (out < 0 || err < 0 || in < 0) ::_exit(126);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        std::vector<std::string> argv = {ANTLINE_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    AntlineRun run;
    int status = 0;
    std::function<bool(pid_t)> whileRunning = options.whileRunning;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(options.timeoutSeconds);
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (whileRunning && whileRunning(pid)) whileRunning = {};
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            run.exitCode = -2;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (run.exitCode != -2) {
        run.exitCode = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    }
    run.out = engine::testing::ReadAll(outFile);
    run.err = engine::testing::ReadAll(errFile);
    return run;
}

}  // namespace antline_test
