// The command line: arguments are the input split at NUL bytes.
#include "app/command_line.h"

#include <string>
#include <vector>

#include "fuzz_target.h"

ANTLINE_FUZZ_TARGET(command_line) {
    // Starting with one empty argument keeps back() valid for the first byte. Empty input
    // therefore gives one empty argument, "a", NUL, "b" gives two, and a trailing NUL adds an
    // empty one at the end.
    std::vector<std::string> args(1);
    for (char c : antline_fuzz::Text(data, size)) {
        if (c == '\0') {
            args.emplace_back();
        } else {
            args.back() += c;
        }
    }
    engine::Result<app::CommandLine> cl = app::ParseCommandLine(args);
    if (cl) {
        // What is accepted stays inside the documented bounds.
        ANTLINE_FUZZ_CHECK(!cl->frames || (*cl->frames >= 0 && *cl->frames <= app::MAX_RUN_FRAMES));
        ANTLINE_FUZZ_CHECK(!cl->seconds ||
                           (*cl->seconds >= 0 && *cl->seconds <= app::MAX_RUN_SECONDS));
        ANTLINE_FUZZ_CHECK(cl->width >= 16 && cl->width <= 8192);
        ANTLINE_FUZZ_CHECK(cl->height >= 16 && cl->height <= 8192);
        // An option must not swallow the next option as its value: "--script" followed by "--x"
        // may not yield "--x" as the script.
        for (const auto* value : {&cl->dataDir, &cl->script, &cl->report, &cl->screenshot})
            ANTLINE_FUZZ_CHECK(!*value || !(*value)->starts_with("--"));
    } else {
        ANTLINE_FUZZ_CHECK(!cl.status().message().empty());
    }
    return 0;
}
