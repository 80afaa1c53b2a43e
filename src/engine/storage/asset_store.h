#pragma once
// The resource store: read-only access to the assets folder by resource path.
//
// Resource paths are relative to the root and use "/" separators ("GameConst",
// "Sounds/pop", "Texts/NamesList", "flags/"). A path is refused, with an Invalid status and
// without touching the disk, when it is absolute, has a ".." component, or contains a
// backslash or a NUL byte. A path that passes is then resolved through symbolic links
// (std::filesystem::weakly_canonical) and refused when the result lies outside the root,
// so nothing outside the root is ever opened.
//
// Extensions: resource paths usually carry none. A lookup first tries the path as given,
// then the path plus each extension of the caller's list, in order; the first regular file
// wins. ReadText and Exists try ".json" then ".txt", LoadJson tries ".json",
// so "GameConst" finds assets/GameConst.json.
//
// Reads are bounded by MAX_READ_BYTES. The store holds no open files and may be shared by
// threads (it is immutable apart from SetRoot, which must not race with reads).

#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/status.h"

namespace engine {

class AssetStore {
  public:
    static constexpr std::size_t MAX_READ_BYTES = 16u << 20;
    static constexpr const char* ROOT_ENV = "ANTLINE_ASSETS";

    // Root: $ANTLINE_ASSETS when set and non-empty, else the build's assets folder
    // (ANTLINE_ASSETS_DIR).
    AssetStore();
    explicit AssetStore(std::filesystem::path root);

    static std::filesystem::path DefaultRoot();
    void SetRoot(std::filesystem::path root);
    // The root as canonicalised at construction or SetRoot.
    const std::filesystem::path& Root() const { return root_; }

    // The file a resource path names, after the checks above. NotFound when no candidate
    // is a regular file.
    Result<std::filesystem::path> Resolve(std::string_view path,
                                          std::initializer_list<std::string_view> extensions = {
                                              ".json", ".txt"}) const;

    // False for refused paths as well as for missing files.
    bool Exists(std::string_view path,
                std::initializer_list<std::string_view> extensions = {".json", ".txt"}) const;

    Result<std::string> ReadText(std::string_view path) const;
    // The file's bytes, looked up with the given extensions (sounds: ".wav", ".ogg").
    Result<std::string> ReadBytes(std::string_view path,
                                  std::initializer_list<std::string_view> extensions) const;

    // The parsed JSON of a data asset (depth and size bounded like stored records); parse
    // errors name the resource path and the position.
    Result<nlohmann::json> LoadJson(std::string_view path) const;

    // An entry of a folder that List passes over, and why: "a folder", "a link to
    // nothing", "a link leading out of the assets", "not a regular file".
    struct Skipped {
        std::string name;
        std::string why;
    };
    // Names of the regular files directly inside `folder` ("" or "/" for the root), sorted
    // by byte value; sub-folders are not listed. NotFound when the folder does not exist.
    // The other entries, sorted by name, go to `skipped` when it is given.
    Result<std::vector<std::string>> List(std::string_view folder,
                                          std::vector<Skipped>* skipped = nullptr) const;

    // Invalid when `path` breaks the rules above (the lexical part only); Ok otherwise.
    static Status CheckPath(std::string_view path);

  private:
    // root_/path, canonicalised and checked to be inside the root.
    Result<std::filesystem::path> Inside(std::string_view path) const;

    std::filesystem::path root_;
};

}  // namespace engine
