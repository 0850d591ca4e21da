/*
 * Checks how the folder of the data files is chosen, and that the files load from a folder whose
 * name is in Japanese. The tests build small folder trees below a ScratchFolder, let DataFolder
 * choose between two of them, and compare the returned path with the expected one. ProgramFolder
 * is checked against the folder that really holds the test program. The last test sends a Japanese
 * name through PathFromUtf8, the file system and Utf8Text, and then through LoadPhysicsTables, for
 * a refusal and for a successful load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/data_folder.h"
#include "data/physics_data_reader.h"
#include "data/utf8_path.h"

namespace vumo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A fresh folder under the temporary directory, removed again at the end of the test.
class ScratchFolder {
 public:
  // The folder is emptied first, because a run that was stopped may have left files behind. The
  // constructor deletes whatever stands under this name, so a test needs a name of its own.
  explicit ScratchFolder(const fs::path& name) : path_(fs::temp_directory_path() / name) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(DataFolder, WorkingDirectoryUnlessOnlyTheInstalledFolderHoldsIcruDat) {
  const ScratchFolder scratch("vumo-data-folder-test");
  const fs::path working = scratch.path() / "working", installed = scratch.path() / "installed";
  enum What { kNothing, kIcruFile, kIcruFolder, kOnlyMusFile };
  // Rebuilds a folder from nothing, so that no file of the case before can decide the next one.
  // The temporary streams close at the end of their statements, before DataFolder looks.
  const auto make = [](const fs::path& folder, What what) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (what == kIcruFile) std::ofstream(folder / "ICRU.dat").flush();  // even an empty one
    if (what == kIcruFolder) fs::create_directory(folder / "ICRU.dat");
    if (what == kOnlyMusFile) std::ofstream(folder / "Mus_Vumo.dat") << 1;
  };
  struct Case {
    const char* description;
    What working, installed;
    bool expectInstalled;
  };
  const Case cases[] = {
      {"both hold one: the user's own tables", kIcruFile, kIcruFile, false},
      {"only the working directory", kIcruFile, kNothing, false},
      {"only the installed folder", kNothing, kIcruFile, true},
      {"neither: the failure names the working directory", kNothing, kNothing, false},
      {"a folder named ICRU.dat is no file", kIcruFolder, kIcruFile, true},
      {"Mus_Vumo.dat alone does not count", kOnlyMusFile, kIcruFile, true},
  };
  for (const Case& c : cases) {
    make(working, c.working);
    make(installed, c.installed);
    EXPECT_EQ(DataFolder(working, installed), c.expectInstalled ? installed : working)
        << c.description;
  }
  EXPECT_EQ(DataFolder(scratch.path() / "missing", installed), installed) << "no working folder";
  EXPECT_EQ(DataFolder(working, fs::path()), working) << "no installed folder known";
}

TEST(ProgramFolder, IsTheFolderOfThisTestProgram) {
#ifdef __EMSCRIPTEN__
  EXPECT_EQ(ProgramFolder(), fs::path()) << "a module has no program file";
  GTEST_SKIP() << "under node the process is node";
#endif
  const fs::path folder = ProgramFolder();
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  bool found = false;
  // The stem leaves out the extension, so "data_tests" and "data_tests.exe" both match.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    found = found || entry.path().stem() == "data_tests";
  }
  EXPECT_TRUE(found) << folder;
}

// A Japanese user's folders are often named in kanji; no file name goes through a code page.
TEST(Utf8Path, DataFilesInAFolderNamedInJapanese) {
  const ScratchFolder scratch(PathFromUtf8("vumo-放射線 データ"));
  const fs::path folder = scratch.path() / PathFromUtf8("放射線 データ");
  fs::create_directories(folder);
  EXPECT_EQ(Utf8Text(folder.filename()), "放射線 データ");

  // The folder is still empty here, so the load must fail, and the message must carry the path as
  // readable UTF-8.
  try {
    LoadPhysicsTables(folder);
    FAIL() << "loaded from an empty folder";
  } catch (const Refusal& error) {
    EXPECT_THAT(error.what(), HasSubstr(Utf8Text(folder / "ICRU.dat")));
    EXPECT_THAT(error.what(), HasSubstr("放射線 データ"));
  }

  const fs::path shipped = VUMO_PHYSICS_DATA_DIR;
  for (const char* name : {"ICRU.dat", "Mus_Vumo.dat"}) fs::copy_file(shipped / name, folder / name);
  // The same files loaded from both folders must agree; the last rows stand for the rest.
  const PhysicsTables copied = LoadPhysicsTables(folder), original = LoadPhysicsTables(shipped);
  EXPECT_EQ(copied.IcruRows, original.IcruRows);
  EXPECT_EQ(copied.IcruTable[copied.IcruRows].energy, original.IcruTable[original.IcruRows].energy);
  EXPECT_EQ(copied.FilterTable[kBins].weight, original.FilterTable[kBins].weight);
}

}  // namespace
}  // namespace vumo
