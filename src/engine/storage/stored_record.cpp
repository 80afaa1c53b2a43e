/*
 * Keeps the original text of a damaged record while its owner carries on with a repaired one. A
 * load runs BeginLoad, then the caller's parse, which fills problems_, and EndLoad only if that
 * list is not empty. EndLoad picks a free aside key and tries the copy; text it could not store
 * waits in pendingAside_, where Write finds it.
 */
#include "engine/storage/stored_record.h"

#include <ctime>

#include "engine/core/log.h"

namespace engine {
namespace {

// Second 0 gives "19700101T000000Z"; with four-digit years the stamps sort by time as plain text.
std::string UtcStamp(std::int64_t utcSeconds) {
    const std::time_t time = static_cast<std::time_t>(utcSeconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &parts);
    return buffer;
}

std::string Describe(const RecordProblems& problems) {
    std::string text;
    for (const RecordProblem& p : problems) {
        if (!text.empty()) text += ", ";
        if (p.member.empty()) {
            text += "the whole record (" + p.reason + ")";
        } else {
            text += "member '" + p.member + "' (" + p.reason + ")";
        }
    }
    return text;
}

}  // namespace

std::string StoredRecordBase::AsideKeyFor(std::string_view key, std::int64_t utcSeconds) {
    std::string aside(key);
    aside += ".bad-";
    aside += UtcStamp(utcSeconds);
    return aside;
}

std::optional<std::string> StoredRecordBase::BeginLoad(PrefStore& prefs) {
    problems_.clear();
    asideKey_.clear();
    // Dropping a pending text loses nothing: Write has not replaced it, so it is read again from
    // key_ below.
    pendingAside_.reset();
    found_ = prefs.HasKey(key_);
    if (!found_) return std::nullopt;
    return prefs.GetString(key_);
}

void StoredRecordBase::EndLoad(PrefStore& prefs, const std::string& text) {
    const std::string base = AsideKeyFor(key_, std::time(nullptr));
    asideKey_ = base;
    // A second bad load within the same second finds the base name taken and gets "-2", then "-3",
    // so earlier copies are not overwritten.
    for (int n = 2; prefs.HasKey(asideKey_); ++n) asideKey_ = base + "-" + std::to_string(n);
    pendingAside_ = text;
    const Status copied = CopyAside(prefs);
    std::string message = key_ + ": reset " + Describe(problems_) +
                          (problems_.size() == 1 ? " to its default; " : " to their defaults; ");
    if (copied) {
        message += "the stored text is kept under '" + asideKey_ + "'";
    } else {
        message += "the stored text stays in place until it can be kept under '" + asideKey_ +
                   "' (" + copied.message() + ")";
    }
    Log::Warning(message);
}

Status StoredRecordBase::CopyAside(PrefStore& prefs) {
    if (!pendingAside_) return Status::Ok();
    Status s = prefs.SetString(asideKey_, *pendingAside_);
    // Cleared only on success, so a failed copy is retried by the next Write and a stored one is
    // not repeated.
    if (s) pendingAside_.reset();
    return s;
}

Status StoredRecordBase::Write(PrefStore& prefs, const std::string& json) {
    // The damaged original is the player's only copy of what did not read: never write
    // over it before it is kept.
    if (Status s = CopyAside(prefs); !s) return s;
    return prefs.SetString(key_, json);
}

}  // namespace engine
