#pragma once
// Output files the command line names (the run report, the screenshot): written so that
// whatever sits at the path is respected and nothing of the game's own is ever hit.
//
// PlanOutput decides, before anything is written, how a path will be written:
// - absent, or a regular file: Atomic. The bytes go to a temporary file beside it which
//   is renamed over the path; a failed write leaves no file and no partial one.
// - a symbolic link to a regular file: Atomic on the file the link names (the link stays).
// - the file our standard output or error already writes to (/dev/stdout, a link to the
//   file the shell redirected us into): written through that descriptor, in order with
//   what we print.
// - a FIFO or a character device (a terminal): WriteThrough, opened without creating or
//   truncating anything. A FIFO nobody reads is waited for up to FIFO_WAIT_SECONDS.
// Refused, with an Invalid status that names the path and why: a folder, a block device,
// a socket, a link that leads nowhere, a path whose folder does not exist, and any file of
// the game's data folder that the game keeps (its preference store with its -wal, -shm,
// -journal and kept-aside copies, the instance lock), however the path reaches it
// (through links, or a second name of the same file).
//
// WriteOutput writes the bytes as planned; every write is checked, and an error says
// which step failed.

#include <filesystem>
#include <string_view>

#include "engine/core/status.h"

namespace engine {

struct OutputPlan {
    enum class Kind { Atomic, WriteThrough, Stdout, Stderr };
    Kind kind = Kind::Atomic;
    std::filesystem::path path;  // Atomic: the file renamed over; else what is opened
};

class OutputFile {
  public:
    static constexpr double FIFO_WAIT_SECONDS = 2.0;

    // `dataFolder`: the game's data folder, whose own files are refused (empty: none).
    static Result<OutputPlan> Plan(const std::filesystem::path& path,
                                   const std::filesystem::path& dataFolder);
    static Status Write(const OutputPlan& plan, std::string_view bytes);
    // Whether two paths name one file (after following links).
    static bool SameTarget(const std::filesystem::path& a, const std::filesystem::path& b);
};

}  // namespace engine
