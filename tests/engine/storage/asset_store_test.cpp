/*
 * Exercises the lookup of assets by resource path below a root folder, on a real folder tree
 * rather than a mock. Each fixture test gets a fresh tree in which some links stay inside the root
 * and others lead out, so that a path can look harmless and still resolve elsewhere. The tests
 * separate two kinds of failure: Invalid for a path that is refused and NotFound for one that
 * names no file. The last test uses no fixture, as it changes the process environment that decides
 * the default root.
 */
#include "engine/storage/asset_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/temp_folder.h"

namespace engine {
namespace {

using testing::TempFolder;

// assets/ beside a folder outside it that links try to reach.
class AssetStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder.Write("outside/secret.txt", "secret");
        folder.Write("assets/GameConst.json", R"({"characterLayer":8,"UILayer":5})");
        folder.Write("assets/OutfitItem.json", R"({"items":["red"]})");
        folder.Write("assets/OutfitItem/red/Preview.txt", "preview");
        folder.Write("assets/Texts/NamesList.txt", "Ann\nBob\n");
        folder.Write("assets/Sounds/pop.wav", "RIFF");
        folder.Write("assets/Sounds/coin.wav", "RIFF");
        // Coin.ogg and coin.wav differ in case as well as extension, which the extension lookup
        // and the sort order below both depend on.
        folder.Write("assets/Sounds/Coin.ogg", "OggS");
        folder.Write("assets/Sounds/nested/deep.wav", "RIFF");
        folder.Write("assets/broken.json", R"({"a": [1, 2,}})");
        folder.Write("assets/a..b.txt", "dots in a name are fine");
        // These three links sit inside the root but point out of it: one to a file, one to a
        // folder and one under a plausible sound name. Alias.json is the counterpart whose target
        // stays inside and must keep working.
        std::filesystem::create_symlink(folder / "outside/secret.txt", root / "leak.txt");
        std::filesystem::create_symlink(folder / "outside", root / "Sounds/escape");
        std::filesystem::create_symlink(folder / "outside/secret.txt", root / "Sounds/leak.wav");
        std::filesystem::create_symlink(root / "GameConst.json", root / "Alias.json");
    }

    // The order of these members matters: root is computed from folder, and store is built from
    // root. The store therefore exists before SetUp writes the files, so the tests also rely on it
    // seeing files added later.
    TempFolder folder{"assets"};
    std::filesystem::path root = folder / "assets";
    AssetStore store{root};
};

TEST_F(AssetStoreTest, ReadsByResourcePathWithOrWithoutExtension) {
    // Two dots within a name are not a step to the parent folder, and a leading "./" or a doubled
    // slash does not change which file is meant.
    const std::pair<const char*, const char*> cases[] = {
        {"GameConst", R"({"characterLayer":8,"UILayer":5})"},
        {"GameConst.json", R"({"characterLayer":8,"UILayer":5})"},
        {"Texts/NamesList", "Ann\nBob\n"},
        {"OutfitItem", R"({"items":["red"]})"},  // a folder of that name does not hide it
        {"OutfitItem/red/Preview", "preview"},
        {"a..b.txt", "dots in a name are fine"},
        {"Alias", R"({"characterLayer":8,"UILayer":5})"},  // a link that stays inside
        {"./Texts//NamesList", "Ann\nBob\n"},
    };
    for (const auto& [path, content] : cases) {
        Result<std::string> text = store.ReadText(path);
        ASSERT_TRUE(text.ok()) << path << ": " << text.status().message();
        EXPECT_EQ(*text, content) << path;
        EXPECT_TRUE(store.Exists(path)) << path;
    }
    // Extensions are tried in the given order. There is a coin.wav but no Coin.wav, so on a
    // case-sensitive file system the lookup moves on from .wav and finds Coin.ogg.
    Result<std::filesystem::path> clip = store.Resolve("Sounds/Coin", {".wav", ".ogg"});
    ASSERT_TRUE(clip.ok());
    EXPECT_EQ(clip->filename(), "Coin.ogg");
}

TEST_F(AssetStoreTest, PathsThatCouldLeaveTheRootAreRefused) {
    // The explicit length of 14 covers 9 letters, the NUL and ".txt". Without it the string would
    // end at the NUL and become "GameConst", a valid asset, and the case would test nothing.
    const std::string cases[] = {
        "/etc/passwd",
        (folder / "outside/secret.txt").string(),
        "../outside/secret.txt",
        "Texts/../../outside/secret.txt",
        "..",
        "Texts\\NamesList",
        std::string("GameConst\0.txt", 14),
        "leak.txt",                  // a link to a file outside
        "leak",                      // the same, through the extension lookup
        "Sounds/escape/secret.txt",  // through a linked folder
    };
    for (const std::string& path : cases) {
        Result<std::string> text = store.ReadText(path);
        ASSERT_FALSE(text.ok()) << path;
        // The files outside do exist, so the code must be Invalid: NotFound would mean that the
        // path was looked up and missed instead of being refused.
        EXPECT_EQ(text.status().code(), StatusCode::Invalid) << path;
        EXPECT_NE(text.status().message().find("refused"), std::string::npos)
            << text.status().message();
        EXPECT_FALSE(store.Exists(path)) << path;
        EXPECT_FALSE(store.LoadJson(path).ok()) << path;
    }
    EXPECT_FALSE(store.List("Sounds/escape").ok());
    EXPECT_FALSE(store.List("../outside").ok());
}

TEST_F(AssetStoreTest, MissingAssetsAreNotFound) {
    // The last two names are folders, which count as not found when a file is asked for.
    for (const char* path : {"Nothing", "Sounds/none", "Texts", "OutfitItem/red"}) {
        Result<std::string> text = store.ReadText(path);
        ASSERT_FALSE(text.ok()) << path;
        EXPECT_EQ(text.status().code(), StatusCode::NotFound) << path;
        EXPECT_FALSE(store.Exists(path));
    }
    // An empty path is an error for reading, whereas List takes it as the root itself.
    EXPECT_EQ(store.ReadText("").status().code(), StatusCode::Invalid);
}

TEST_F(AssetStoreTest, LoadsJsonDataAssets) {
    Result<nlohmann::json> constants = store.LoadJson("GameConst");
    ASSERT_TRUE(constants.ok()) << constants.status().message();
    EXPECT_EQ((*constants)["characterLayer"], 8);

    Result<nlohmann::json> broken = store.LoadJson("broken");
    ASSERT_FALSE(broken.ok());
    // The message has to name the asset and the position, since a bare parser error would not tell
    // which file to mend.
    EXPECT_NE(broken.status().message().find("asset 'broken'"), std::string::npos);
    EXPECT_NE(broken.status().message().find("column"), std::string::npos)
        << broken.status().message();

    // Only .json is tried for data assets.
    EXPECT_EQ(store.LoadJson("Texts/NamesList").status().code(), StatusCode::NotFound);

    // A hundred nested arrays are well-formed JSON, so this failure comes from the nesting limit
    // and not from the syntax.
    folder.Write("assets/Deep.json", std::string(100, '[') + std::string(100, ']'));
    Result<nlohmann::json> deep = store.LoadJson("Deep");
    ASSERT_FALSE(deep.ok());
    EXPECT_NE(deep.status().message().find("nested deeper"), std::string::npos);
}

TEST_F(AssetStoreTest, ListsFilesOfAFolderSorted) {
    Result<std::vector<std::string>> sounds = store.List("Sounds");
    ASSERT_TRUE(sounds.ok()) << sounds.status().message();
    // No sub-folders, and no link that leads out of the root.
    EXPECT_EQ(*sounds, (std::vector<std::string>{"Coin.ogg", "coin.wav", "pop.wav"}));
    EXPECT_EQ(*store.List("Sounds/"), *sounds);

    Result<std::vector<std::string>> top = store.List("");
    ASSERT_TRUE(top.ok());
    // The order is by byte value, so upper case comes before lower case and "OutfitItem.json"
    // precedes "a..b.txt". Alias.json is listed because its target is inside the root, while
    // leak.txt is missing because its target is not.
    EXPECT_EQ(*top, (std::vector<std::string>{"Alias.json", "GameConst.json", "OutfitItem.json",
                                              "a..b.txt", "broken.json"}));
    // List accepts a lone slash as the root, although reading an absolute path is refused.
    EXPECT_EQ(*store.List("/"), *top);
    EXPECT_EQ(store.List("Nope").status().code(), StatusCode::NotFound);
    EXPECT_EQ(store.List("GameConst.json").status().code(), StatusCode::NotFound);
}

TEST_F(AssetStoreTest, FilesOverTheSizeLimitAreRefused) {
    const std::filesystem::path big = folder.Write("assets/Big.json", "");
    // One byte past the limit is the smallest size that has to be refused.
    std::filesystem::resize_file(big, AssetStore::MAX_READ_BYTES + 1);  // sparse: no real I/O
    Result<std::string> text = store.ReadText("Big");
    ASSERT_FALSE(text.ok());
    EXPECT_NE(text.status().message().find("over the limit"), std::string::npos)
        << text.status().message();
}

TEST(AssetStoreRootTest, EnvironmentOverridesTheBuiltInRoot) {
    const char* saved = std::getenv(AssetStore::ROOT_ENV);
    // The value is copied because the setenv calls below may invalidate the pointer from getenv.
    // After that, saved serves just to tell whether the variable was set.
    const std::string previous = saved ? saved : "";
    TempFolder folder("assets-env");
    folder.Write("GameConst.json", "{}");

    ::setenv(AssetStore::ROOT_ENV, folder.Path().c_str(), 1);
    AssetStore fromEnv;
    EXPECT_TRUE(fromEnv.Exists("GameConst"));
    // Root() returns the canonical path, so the expected side is made canonical too, in case the
    // temporary folder is reached through a link.
    EXPECT_EQ(fromEnv.Root(), std::filesystem::canonical(folder.Path()));

    ::setenv(AssetStore::ROOT_ENV, "", 1);
    // An empty variable counts as unset and falls back to the built-in folder.
    EXPECT_EQ(AssetStore::DefaultRoot(), std::filesystem::path(ANTLINE_ASSETS_DIR));
    ::unsetenv(AssetStore::ROOT_ENV);
    EXPECT_EQ(AssetStore::DefaultRoot(), std::filesystem::path(ANTLINE_ASSETS_DIR));

    AssetStore moved;
    moved.SetRoot(folder.Path());
    EXPECT_TRUE(moved.Exists("GameConst"));
    // If the variable was not set before, the unsetenv above has already restored that state.
    if (saved) ::setenv(AssetStore::ROOT_ENV, previous.c_str(), 1);
}

}  // namespace
}  // namespace engine
