#pragma once
// UrlOpener: the application's "open this address" (privacy page, more games, the store
// page). Only http and https addresses are opened; anything else is refused with a
// status, so an address from a settings file can never start a program.

#include <string>

#include "engine/core/status.h"

namespace engine {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual Status Open(const std::string& url) = 0;
    // Invalid unless `url` starts with http:// or https:// and holds no control character.
    static Status Check(const std::string& url);
};

// The desktop's browser through xdg-open, started without a shell.
class DesktopUrlOpener final : public UrlOpener {
  public:
    Status Open(const std::string& url) override;
};

// Opens nothing (headless runs and tests); the caller records what was asked.
class NullUrlOpener final : public UrlOpener {
  public:
    Status Open(const std::string& url) override { return Check(url); }
};

}  // namespace engine
