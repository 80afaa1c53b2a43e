/*
 * Checks how the game's data folder is chosen and created. Resolution tries an explicit override,
 * then XDG_DATA_HOME, then HOME, and fails when none of them is usable. The table test changes the
 * real process environment for each row through a scoped helper, so a row cannot leak into the
 * next one. Creation is tried inside a temporary folder.
 */
#include "engine/core/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "engine/temp_folder.h"

namespace engine {
namespace {

// Sets (or, with nullptr, unsets) an environment variable and restores it afterwards.
class EnvOverride {
  public:
    // Keeps the name pointer without copying it, so the string must outlive the object; the
    // literals used here do.
    EnvOverride(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the setenv or unsetenv below may
        // invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) saved_ = old;
        // Null and "" are different cases: null removes the variable, "" leaves it set but empty.
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvOverride() {
        // An empty saved_ means the variable did not exist before, so it is removed again rather
        // than set to "".
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(DataFolderTest, ResolvesOverrideThenXdgThenHome) {
    struct Case {
        std::optional<std::filesystem::path> overridePath;
        const char* xdg;
        const char* home;
        std::optional<std::filesystem::path> expected;  // none: an error
    };
    // A relative override is resolved against the current directory, whereas a relative
    // XDG_DATA_HOME is skipped in favour of HOME.
    const std::filesystem::path cwd = std::filesystem::current_path();
    const Case cases[] = {
        {"/srv/game-data", "/xdg", "/home/ann", "/srv/game-data"},
        {"relative/dir", "/xdg", "/home/ann", cwd / "relative/dir"},
        {std::nullopt, "/xdg", "/home/ann", "/xdg/antline"},
        {std::filesystem::path(), "/xdg/", "/home/ann", "/xdg/antline"},
        {std::nullopt, "", "/home/ann", "/home/ann/.local/share/antline"},
        {std::nullopt, "not/absolute", "/home/ann", "/home/ann/.local/share/antline"},
        {std::nullopt, nullptr, "/home/ann", "/home/ann/.local/share/antline"},
        {std::nullopt, nullptr, nullptr, std::nullopt},
        {std::nullopt, "", "relative-home", std::nullopt},
    };
    for (const Case& c : cases) {
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EnvOverride home("HOME", c.home);
        Result<std::filesystem::path> resolved = DataFolder::Resolve(c.overridePath);
        const std::string label =
            std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)");
        if (c.expected) {
            ASSERT_TRUE(resolved.ok()) << label << ": " << resolved.status().message();
            // Normalising the expected path makes the comparison one between clean spellings;
            // "/xdg/" with its trailing slash must still give "/xdg/antline".
            EXPECT_EQ(*resolved, c.expected->lexically_normal()) << label;
        } else {
            ASSERT_FALSE(resolved.ok()) << label;
            // The error has to name the option that lets the user get past it.
            EXPECT_NE(resolved.status().message().find("--data-dir"), std::string::npos);
        }
    }
}

TEST(DataFolderTest, EnsureCreatesTheFolderOrSaysWhyNot) {
    testing::TempFolder folder("data");
    const std::filesystem::path nested = folder / "a/b/antline";
    // Neither "a" nor "a/b" exists yet, so missing parents must be created too.
    ASSERT_TRUE(DataFolder::Ensure(nested).ok());
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(DataFolder::Ensure(nested).ok()) << "an existing folder is fine";

    const std::filesystem::path file = folder.Write("plain-file", "x");
    // A regular file in the way is an error, both as the folder itself and as a parent, and its
    // content must stay untouched.
    EXPECT_FALSE(DataFolder::Ensure(file).ok());
    EXPECT_FALSE(DataFolder::Ensure(file / "below").ok());
    EXPECT_EQ(testing::ReadAll(file), "x");
}

}  // namespace
}  // namespace engine
