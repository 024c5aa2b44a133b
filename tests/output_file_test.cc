/*
 * Checks write_output_file on real files: the bytes that arrive, the result returned, and the
 * names left in the folder, where a forgotten temporary file would show. Each test works in a new
 * folder with a random name, which TearDown removes. Modes, links, permissions and size limits are
 * tested only where _WIN32 is not defined, as they rely on POSIX calls.
 */
#include "system/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

class OutputFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    const fs::path folder = fs::temp_directory_path() /
                            ("quorvel-output-" + std::to_string(random()));
    ASSERT_TRUE(fs::create_directory(folder));
    dir_ = folder.string();
  }
  void TearDown() override {
    // Removing entries needs write permission on the folder that holds them, so the owner's rights
    // are added back first.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const std::string& path, const std::string& content) {
    // The unnamed stream is closed at the end of this statement, so the content is in the file
    // before the next step looks at it.
    std::ofstream(path, std::ios::binary) << content;
  }
  static OutputResult Put(const std::string& path, const std::string& bytes) {
    return write_output_file(
        path.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()),
        bytes.size());
  }
  // Names in a folder, so that a stray temporary file shows.
  static std::set<std::string> Names(const std::string& folder) {
    // A set, because directory_iterator gives entries in no fixed order.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
#if !defined(_WIN32)
  static mode_t Mode(const std::string& path) {
    struct stat st;
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    // Drops the file type from st_mode and keeps the permission bits with setuid, setgid and
    // sticky.
    return st.st_mode & 07777;
  }
#endif

  std::string dir_;
};

// The length is given because the bytes contain zeros: without it the string would end after the
// first byte. The line feeds and the closing \r\n would show any translation of line ends.
const std::string kBytes("\x01\x00\x0A\x00\x88\x25\x0A\x00\r\n", 10);

TEST_F(OutputFile, CreatesAndReplacesWithExactlyTheBytes) {
  EXPECT_EQ(Put(Path("a.spr"), kBytes), output_written);
  EXPECT_EQ(Read(Path("a.spr")), kBytes);
  // Longer than the new content, so that a tail of the old file left in place would be seen.
  Write(Path("b.spr"), std::string(1000, 'x'));
  EXPECT_EQ(Put(Path("b.spr"), kBytes), output_written);
  EXPECT_EQ(Read(Path("b.spr")), kBytes);
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"a.spr", "b.spr"}));
}

TEST_F(OutputFile, RefusesWhatCannotBeOpened) {
  fs::create_directory(Path("folder.spr"));
  // One name is taken by a folder, the other lies in a folder that does not exist.
  for (const char* name : {"folder.spr", "missing/a.spr"}) {
    EXPECT_EQ(Put(Path(name), kBytes), output_not_opened) << name;
  }
  EXPECT_EQ(Names(dir_), std::set<std::string>{"folder.spr"});
  EXPECT_TRUE(fs::is_empty(Path("folder.spr")));
}

#if !defined(_WIN32)

TEST_F(OutputFile, NewFilesTakeTheUmaskAndReplacedOnesKeepTheirMode) {
  // The umask belongs to the whole process, so it is put back before anything is checked. A new
  // file asked for with 0666 loses the bits of 027 and ends as 0640.
  const mode_t old_mask = umask(027);
  EXPECT_EQ(Put(Path("a.spr"), kBytes), output_written);
  umask(old_mask);
  EXPECT_EQ(Mode(Path("a.spr")), 0640u);
  Write(Path("b.spr"), std::string(1000, 'x'));
  // An unusual mode, which a newly created file would hardly get by chance from the umask.
  chmod(Path("b.spr").c_str(), 0604);
  EXPECT_EQ(Put(Path("b.spr"), kBytes), output_written);
  EXPECT_EQ(Read(Path("b.spr")), kBytes);
  EXPECT_EQ(Mode(Path("b.spr")), 0604u);
}

TEST_F(OutputFile, WritesThroughSymbolicLinks) {
  fs::create_directory(Path("real"));
  Write(Path("real/old.spr"), "old");
  // A relative target is resolved from the link's own folder. a.spr reaches real/old.spr in two
  // hops, through hop.spr, and dangling.spr points to a file not there yet.
  fs::create_symlink("real/old.spr", Path("hop.spr"));
  fs::create_symlink("hop.spr", Path("a.spr"));
  fs::create_symlink("real/new.spr", Path("dangling.spr"));

  EXPECT_EQ(Put(Path("a.spr"), kBytes), output_written);
  EXPECT_EQ(Put(Path("dangling.spr"), "new"), output_written);

  EXPECT_TRUE(fs::is_symlink(Path("a.spr")));
  EXPECT_TRUE(fs::is_symlink(Path("hop.spr")));
  EXPECT_TRUE(fs::is_symlink(Path("dangling.spr")));
  EXPECT_EQ(Read(Path("real/old.spr")), kBytes);
  EXPECT_EQ(Read(Path("real/new.spr")), "new");
  // The folder of the targets is listed too, as a temporary file could be left there instead of
  // beside the links.
  EXPECT_EQ(Names(Path("real")), (std::set<std::string>{"old.spr", "new.spr"}));
}

TEST_F(OutputFile, RefusesALoopOfLinks) {
  fs::create_symlink("loop2.spr", Path("loop1.spr"));
  fs::create_symlink("loop1.spr", Path("loop2.spr"));
  EXPECT_EQ(Put(Path("loop1.spr"), kBytes), output_not_opened);
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"loop1.spr", "loop2.spr"}));
}

TEST_F(OutputFile, RefusesFilesAndFoldersWithoutWritePermission) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  Write(Path("locked.spr"), "old");
  chmod(Path("locked.spr").c_str(), 0444);
  EXPECT_EQ(Put(Path("locked.spr"), kBytes), output_not_opened);
  EXPECT_EQ(Read(Path("locked.spr")), "old");

  // Here the file does not exist yet, so it is the folder's missing write permission that stops it
  // from being created.
  fs::create_directory(Path("shut"));
  chmod(Path("shut").c_str(), 0555);
  EXPECT_EQ(Put(Path("shut/a.spr"), kBytes), output_not_opened);
  EXPECT_TRUE(fs::is_empty(Path("shut")));
}

TEST_F(OutputFile, FailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
  Write(Path("a.spr"), "old");
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  // Only the soft limit is lowered, so the process may raise it again afterwards. The 10000 bytes
  // written below pass 4096, so the write fails partway.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // Also shows that the write does not die of SIGXFSZ.
  const OutputResult result = Put(Path("a.spr"), std::string(10000, 'y'));
  // Restored before the checks, so that the limit does not touch what the test itself writes from
  // here on.
  setrlimit(RLIMIT_FSIZE, &saved);

  EXPECT_EQ(result, output_incomplete);
  EXPECT_EQ(Read(Path("a.spr")), "old");
  EXPECT_EQ(Names(dir_), std::set<std::string>{"a.spr"});
}

#endif  // !_WIN32

}  // namespace
