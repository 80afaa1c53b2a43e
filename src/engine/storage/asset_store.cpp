/*
 * Maps resource paths to files below one root folder and reads or lists them. A lookup goes from
 * Resolve to Inside, which runs the lexical CheckPath, canonicalises the joined path and compares
 * it with root_. ReadBytes and LoadJson then hand the resolved path to ReadFile, while List
 * applies the same containment test to the files it finds. The comparison relies on root_ having
 * gone through Canonical too, which is why SetRoot is the one place that assigns it.
 */
#include "engine/storage/asset_store.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/core/json_parse.h"
#include "engine/storage/file_util.h"

#ifndef ANTLINE_ASSETS_DIR
#define ANTLINE_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

std::filesystem::path Canonical(const std::filesystem::path& path) {
    // weakly_canonical resolves links in the part of the path that exists and tidies the rest, so
    // a file that is not there still gets a comparable path. If that fails, a purely lexical
    // absolute path stands in for it.
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::absolute(path, error).lexically_normal() : canonical;
}

// Component-wise, so "/assets-old" is not taken to be inside "/assets".
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // trailing separator of the root
        // The end test must come first, since a path shorter than the root has no component left
        // to read.
        if (p == path.end() || *p != *r) return false;
    }
    // Whatever remains of `path` lies below the root. The root itself counts as inside, which List
    // needs for the top folder.
    return true;
}

Status Refused(std::string_view path, std::string_view why) {
    return Status::Error(StatusCode::Invalid,
                         "resource path '" + std::string(path) + "' refused: " + std::string(why));
}

// A failed query counts as no, so Resolve moves on to its next candidate instead of stopping.
bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

AssetStore::AssetStore() : AssetStore(DefaultRoot()) {}

AssetStore::AssetStore(std::filesystem::path root) {
    SetRoot(std::move(root));
}

std::filesystem::path AssetStore::DefaultRoot() {
    const char* fromEnv = std::getenv(ROOT_ENV);
    if (fromEnv != nullptr && *fromEnv != '\0') return fromEnv;
    return ANTLINE_ASSETS_DIR;
}

void AssetStore::SetRoot(std::filesystem::path root) {
    // An existing relative root becomes absolute here, so a later change of working directory does
    // not move it.
    root_ = Canonical(root);
}

Status AssetStore::CheckPath(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) return Refused(path, "it contains a NUL byte");
    if (path.find('\\') != std::string_view::npos) {
        return Refused(path, "it contains a backslash; use '/' between folders");
    }
    if (path.starts_with('/'))
        return Refused(path, "it is absolute; give it relative to the assets");
    std::size_t start = 0;
    // `<=` lets a last, empty component through the loop, and the min turns npos into the path's
    // end. For "a/.." the components are "a" from 0 and ".." from 2, which is refused; "a..b" is a
    // single component and passes.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return Refused(path, "it contains '..'");
        start = end + 1;
    }
    return Status::Ok();
}

Result<std::filesystem::path> AssetStore::Inside(std::string_view path) const {
    if (Status s = CheckPath(path); !s) return s;
    // Joining with an absolute path would discard root_, so CheckPath has to run before this. The
    // containment test has to come after it, because a link can redirect a path that looks
    // harmless as text.
    std::filesystem::path resolved = Canonical(root_ / std::filesystem::path(path));
    if (!IsWithin(resolved, root_)) return Refused(path, "it leads outside the assets folder");
    return resolved;
}

Result<std::filesystem::path> AssetStore::Resolve(
    std::string_view path, std::initializer_list<std::string_view> extensions) const {
    // Refused here and not in CheckPath, because for List an empty path is valid and names the
    // root.
    if (path.empty()) return Refused(path, "it is empty");
    Result<std::filesystem::path> exact = Inside(path);
    if (!exact) return exact;
    if (IsRegularFile(*exact)) return exact;
    // "Sounds/pop" with ".wav" and ".ogg" tries Sounds/pop, Sounds/pop.wav, then Sounds/pop.ogg.
    // Each candidate goes through Inside again, since each may be a link of its own. A folder
    // called Sounds/pop does not end the search, as it is not a regular file.
    for (std::string_view extension : extensions) {
        const std::string candidate = std::string(path) + std::string(extension);
        Result<std::filesystem::path> withExtension = Inside(candidate);
        if (!withExtension) return withExtension;  // a link that leads out
        if (IsRegularFile(*withExtension)) return withExtension;
    }
    return Status::Error(StatusCode::NotFound,
                         "no asset '" + std::string(path) + "' under '" + root_.string() + "'");
}

bool AssetStore::Exists(std::string_view path,
                        std::initializer_list<std::string_view> extensions) const {
    return Resolve(path, extensions).ok();
}

Result<std::string> AssetStore::ReadText(std::string_view path) const {
    return ReadBytes(path, {".json", ".txt"});
}

Result<std::string> AssetStore::ReadBytes(
    std::string_view path, std::initializer_list<std::string_view> extensions) const {
    Result<std::filesystem::path> file = Resolve(path, extensions);
    if (!file) return file.status();
    // The path is already free of links; refusing one now catches a swap since Resolve.
    Result<std::string> text = ReadFile(*file, MAX_READ_BYTES, /*followSymlinks=*/false);
    if (!text) {
        // Keeps the status code, so callers can still branch on it, and puts the resource path
        // they asked for in front of the message.
        return Status::Error(text.status().code(),
                             "asset '" + std::string(path) + "': " + text.status().message());
    }
    return text;
}

Result<nlohmann::json> AssetStore::LoadJson(std::string_view path) const {
    Result<std::filesystem::path> file = Resolve(path, {".json"});
    if (!file) return file.status();
    Result<std::string> text = ReadFile(*file, MAX_READ_BYTES, /*followSymlinks=*/false);
    if (!text) {
        return Status::Error(text.status().code(),
                             "asset '" + std::string(path) + "': " + text.status().message());
    }
    // The first argument's text is the label for parse errors, and the size limit matches the one
    // ReadFile has just applied.
    return ParseJson(*text, "asset '" + std::string(path) + "'",
                     JsonLimits{MAX_READ_BYTES, JsonLimits::DEFAULT_MAX_DEPTH});
}

Result<std::vector<std::string>> AssetStore::List(std::string_view folder,
                                                  std::vector<Skipped>* skipped) const {
    // CheckPath would refuse the leading slash, so "/" is turned into the empty path first.
    if (folder == "/") folder = {};  // both "" and "/" name the root
    Result<std::filesystem::path> dir = Inside(folder);
    if (!dir) return dir.status();
    std::error_code error;
    if (!std::filesystem::is_directory(*dir, error)) {
        return Status::Error(StatusCode::NotFound, "no asset folder '" + std::string(folder) + "'");
    }
    std::vector<std::string> names;
    std::vector<Skipped> passed;
    // Construction and increment report through `error` instead of throwing. The first failure
    // ends the loop, and the check after it drops the partial list.
    for (std::filesystem::directory_iterator it(*dir, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        // A link counts when it points at a regular file inside the root. Asking about an
        // entry can fail on its own (a dangling link): that passes the entry over, it
        // does not end the listing.
        std::error_code entryError;
        // status() follows links, so a link to a file looks like a regular file and needs the
        // containment test below. A dangling link has no target to describe, and is_symlink, which
        // looks at the entry itself, picks it out.
        const std::filesystem::file_status st = it->status(entryError);
        if (std::filesystem::is_regular_file(st)) {
            if (IsWithin(Canonical(it->path()), root_))
                names.push_back(std::move(name));
            else
                passed.push_back({std::move(name), "a link leading out of the assets"});
        } else if (it->is_symlink(entryError) && !std::filesystem::exists(st)) {
            passed.push_back({std::move(name), "a link to nothing"});
        } else if (std::filesystem::is_directory(st)) {
            passed.push_back({std::move(name), "a folder"});
        } else {
            passed.push_back({std::move(name), "not a regular file"});
        }
    }
    if (error) {
        return Status::Error(
            StatusCode::IoError,
            "cannot list asset folder '" + std::string(folder) + "': " + error.message());
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    // Replaces the caller's list rather than adding to it, and leaves it untouched when the
    // listing fails.
    if (skipped) {
        std::sort(passed.begin(), passed.end(),
                  [](const Skipped& a, const Skipped& b) { return a.name < b.name; });
        *skipped = std::move(passed);
    }
    return names;
}

}  // namespace engine
