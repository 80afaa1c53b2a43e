#pragma once
// AnalyticsService: the engine's usage analytics: named custom events, each with at
// most one named parameter. Recording never blocks a frame and never fails the game: a
// store that cannot be written loses events, nothing else.
//
// The base keeps the events of this run (the most recent MAX_KEPT) for the run report;
// MemoryAnalytics keeps nothing more (tests), SqliteAnalytics also stores them in the
// data folder (see sqlite_analytics.h).

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <utility>

namespace engine {

struct AnalyticsEvent {
    std::string name;
    std::optional<std::pair<std::string, std::string>> param;
    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsService {
  public:
    static constexpr std::size_t MAX_KEPT = 1000;
    virtual ~AnalyticsService() = default;
    // Main thread.
    void CustomEvent(AnalyticsEvent event) {
        if (kept_.size() == MAX_KEPT) kept_.pop_front();
        kept_.push_back(event);
        Store(std::move(event));
    }
    const std::deque<AnalyticsEvent>& events() const { return kept_; }
    // Main thread, at the start of every frame, with the platform time.
    virtual void Advance(double /*platformTime*/) {}

  protected:
    virtual void Store(AnalyticsEvent event) = 0;

  private:
    std::deque<AnalyticsEvent> kept_;
};

class MemoryAnalytics final : public AnalyticsService {
  protected:
    void Store(AnalyticsEvent) override {}
};

}  // namespace engine
