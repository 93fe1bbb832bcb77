// The output folder: when it may be used, what --force clears, what is written
// where and with which modes, and that nothing outside it is touched.
#include "docgen/write.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "base/workers.h"
#include "fs/faulty.h"
#include "fs/folder.h"
#include "schema/scratch.h"
#include "several_cpus.h"

namespace {

using schema_test::ModeOf;
using schema_test::ReadText;
using schema_test::ScratchFolder;
using schema_test::UmaskGuard;
using schema_test::WriteText;
using Names = std::vector<std::string>;

// Every path below the folder, links not followed, sorted.
Names Tree(const std::string& folder) {
  Names names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    names.push_back(std::filesystem::relative(entry.path(), folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

const std::vector<docgen::Page> kPages = {
    {"README.md", "# Model\n"},
    {"domain_a/README.md", "# a\n"},
    {"domain_a/bounded-context_b/aggregate_c/command_d.md", "# d\n"},
};

TEST(Write, CreatesAMissingOutputFolderWithItsPages) {
  UmaskGuard umask(022);
  ScratchFolder scratch;
  const std::string output = scratch / "docs/site";
  ASSERT_TRUE(docgen::Write(kPages, output, false).ok());
  EXPECT_EQ(Tree(output),
            (Names{"README.md", "domain_a", "domain_a/README.md", "domain_a/bounded-context_b",
                   "domain_a/bounded-context_b/aggregate_c", "domain_a/bounded-context_b/aggregate_c/command_d.md"}));
  EXPECT_EQ(ReadText(output + "/domain_a/bounded-context_b/aggregate_c/command_d.md"), "# d\n");
  EXPECT_EQ(ModeOf(output), 0755u);
  EXPECT_EQ(ModeOf(output + "/domain_a/bounded-context_b"), 0755u);
  EXPECT_EQ(ModeOf(output + "/README.md"), 0644u);
}

TEST(Write, UsesAnEmptyFolderAsItIs) {
  ScratchFolder scratch;
  ASSERT_TRUE(docgen::Write(kPages, scratch.path(), false).ok());
  EXPECT_EQ(ReadText(scratch / "README.md"), "# Model\n");
}

TEST(Write, RefusesAFolderWithAnyEntryUnlessForced) {
  ScratchFolder scratch;
  WriteText(scratch / ".keep", "mine");
  base::Status status = docgen::Write(kPages, scratch.path(), false);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().Message(),
            "output directory \"" + scratch.path() + "\" is not empty; use --force to clear it first");
  EXPECT_EQ(Tree(scratch.path()), Names{".keep"});
  EXPECT_EQ(ReadText(scratch / ".keep"), "mine");
}

TEST(Write, ForceClearsEveryEntryButNeverFollowsALink) {
  ScratchFolder scratch;
  const std::string output = scratch / "out";
  const std::string outside = scratch / "outside";
  WriteText(outside + "/keep.txt", "outside");
  WriteText(output + "/old/deep/page.md", "old");
  WriteText(output + "/README.md", "stale");
  WriteText(output + "/.hidden", "x");
  std::filesystem::create_symlink(outside, output + "/linked-folder");
  std::filesystem::create_symlink(outside + "/keep.txt", output + "/linked-file");

  ASSERT_TRUE(docgen::Write(kPages, output, true).ok());
  EXPECT_EQ(Tree(output),
            (Names{"README.md", "domain_a", "domain_a/README.md", "domain_a/bounded-context_b",
                   "domain_a/bounded-context_b/aggregate_c", "domain_a/bounded-context_b/aggregate_c/command_d.md"}));
  EXPECT_EQ(ReadText(output + "/README.md"), "# Model\n");
  EXPECT_EQ(Tree(outside), Names{"keep.txt"});
  EXPECT_EQ(ReadText(outside + "/keep.txt"), "outside");
}

TEST(Write, TheOutputFolderMayItselfBeALink) {
  ScratchFolder scratch;
  WriteText(scratch / "real/old.md", "old");
  std::filesystem::create_symlink(scratch / "real", scratch / "docs");
  ASSERT_TRUE(docgen::Write(kPages, scratch / "docs", true).ok());
  EXPECT_TRUE(std::filesystem::is_symlink(scratch / "docs"));
  EXPECT_EQ(ReadText(scratch / "real/README.md"), "# Model\n");
  EXPECT_FALSE(std::filesystem::exists(scratch / "real/old.md"));
}

TEST(Write, FailuresComeBackAsTheFileSystemReportsThem) {
  ScratchFolder scratch;
  WriteText(scratch / "file", "not a folder");
  base::Status status = docgen::Write(kPages, scratch / "file", true);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().Message(), "open " + (scratch / "file") + ": not a directory");
  EXPECT_EQ(ReadText(scratch / "file"), "not a folder");

  // Pages written before a failure stay.
  const std::vector<docgen::Page> clash = {{"a.md", "a"}, {"a.md/b.md", "b"}};
  status = docgen::Write(clash, scratch / "clash", false);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(ReadText(scratch / "clash/a.md"), "a");
}

// A disk that fails on the way ends the write with its error; what stood in the
// folder or was written before the failure stays, as a real disk leaves it.
TEST(Write, AFailingDiskEndsTheWriteWithItsError) {
  using Operation = fs::FaultyFileSystem::Operation;
  struct Case {
    fs::FaultyFileSystem::Operation Operation;
    int Nth;
    bool Existing;      // the output folder is there, with an old page, and is cleared
    std::string Error;  // after the output folder's path
    Names Tree;
  };
  const Names old = {"old.md"};
  const Names firstPages = {"README.md", "domain_a", "domain_a/README.md"};
  const Case cases[] = {
      {Operation::kMakeFolders, 1, false, ": input/output error", {}},
      {Operation::kOpenFolder, 1, true, ": input/output error", old},
      {Operation::kListEntries, 1, true, ": input/output error", old},
      {Operation::kRemoveContents, 1, true, ": input/output error", old},
      {Operation::kWriteFileAt, 1, false, "/README.md: input/output error", {"README.md"}},
      {Operation::kWriteFileAt, 2, true, "/domain_a/README.md: input/output error", firstPages},
      {Operation::kOpenSubfolder, 2, false, "/domain_a/bounded-context_b: input/output error", firstPages},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Operation) * 10 + c.Nth);
    ScratchFolder scratch;
    const std::string output = scratch / "out";
    if (c.Existing) WriteText(output + "/old.md", "old");
    fs::FaultyFileSystem disk;
    disk.FailOn(c.Operation, c.Nth, EIO);
    base::Status status = docgen::Write(kPages, output, true, disk);
    ASSERT_TRUE(disk.Failed());
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().Message().find(output + c.Error), std::string::npos) << status.error().Message();
    EXPECT_EQ(std::filesystem::exists(output) ? Tree(output) : Names{}, c.Tree);
    if (c.Tree == firstPages) {
      EXPECT_EQ(ReadText(output + "/README.md"), "# Model\n");
    }
  }
}

// 500 pages three folders deep, sorted as Build gives them: enough for many
// runs, with folders that runs share.
std::vector<docgen::Page> ManyPages() {
  std::vector<docgen::Page> pages;
  for (int i = 0; i < 500; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, "d%d/c%d/p%03d.md", i / 125, i / 25 % 5, i);
    pages.push_back({path, "# page " + std::to_string(i) + "\n"});
  }
  std::sort(pages.begin(), pages.end(), [](const docgen::Page& a, const docgen::Page& b) { return a.Path < b.Path; });
  return pages;
}

// Written on the workers, a failure among many pages is the one a single writer
// meets first, and every page before it is written.
TEST(Write, AFailureAmongManyPagesIsTheOneASingleWriterMeetsFirst) {
  DORV_SKIP_WITHOUT_SEVERAL_CPUS();
  using Operation = fs::FaultyFileSystem::Operation;
  const std::vector<docgen::Page> pages = ManyPages();
  struct Fault {
    Operation Call;
    std::string Path;  // below the output folder
  };
  struct Case {
    std::string Label;
    std::vector<Fault> Faults;
    size_t FirstFailing;  // the page a single writer fails at
  };
  const Case cases[] = {
      {"the first page", {{Operation::kWriteFileAt, pages[0].Path}}, 0},
      {"a page in the middle", {{Operation::kWriteFileAt, pages[250].Path}}, 250},
      {"the last page", {{Operation::kWriteFileAt, pages[499].Path}}, 499},
      {"a folder that runs share", {{Operation::kOpenSubfolder, "d2/c1"}}, 275},
      {"the earlier of two pages",
       {{Operation::kWriteFileAt, pages[400].Path}, {Operation::kWriteFileAt, pages[130].Path}},
       130},
      {"a folder before a page", {{Operation::kWriteFileAt, pages[320].Path}, {Operation::kOpenSubfolder, "d1"}}, 125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    ScratchFolder scratch;
    const std::string output = scratch / "out";
    auto write = [&](size_t workers) {
      std::filesystem::remove_all(output);
      fs::FaultyFileSystem disk;
      for (const Fault& fault : c.Faults) disk.FailOnPath(fault.Call, output + "/" + fault.Path, EIO);
      base::LimitWorkers(workers);
      base::Status status = docgen::Write(pages, output, false, disk);
      base::LimitWorkers(0);
      EXPECT_TRUE(disk.Failed());
      return status.ok() ? std::string("no failure") : status.error().Message();
    };
    // The pages before the failing one are written whole, and it is not.
    auto writtenUpTo = [&](size_t failing) {
      for (size_t i = 0; i < failing; ++i) {
        if (ReadText(output + "/" + pages[i].Path) != pages[i].Content) return false;
      }
      return ReadText(output + "/" + pages[failing].Path) != pages[failing].Content;
    };
    const std::string alone = write(1);
    EXPECT_NE(alone.find(output + "/"), std::string::npos) << alone;
    EXPECT_TRUE(writtenUpTo(c.FirstFailing));
    for (size_t workers : {0, 3}) {
      EXPECT_EQ(write(workers), alone) << workers << " workers";
      EXPECT_TRUE(writtenUpTo(c.FirstFailing)) << workers << " workers";
      Names top;
      for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
        top.push_back(entry.path().filename().string());
      }
      EXPECT_EQ(top, Names{"out"});
    }
  }
}

// What stands below a folder: every folder (as "<folder>") and file with its
// bytes, by path, links not followed.
std::map<std::string, std::string> Contents(const std::string& folder) {
  std::map<std::string, std::string> contents;
  if (!std::filesystem::exists(folder)) return contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string path = std::filesystem::relative(entry.path(), folder).string();
    contents[path] = entry.is_directory() ? "<folder>" : ReadText(entry.path().string());
  }
  return contents;
}

// The pages one writer leaves, taking them in the given order until its first
// failure: the reference every parallel write must match.
struct InOrderOutcome {
  std::string Error;
  std::map<std::string, std::string> Contents;
};

InOrderOutcome WriteAlone(const std::vector<docgen::Page>& pages, const std::string& output,
                          const std::function<void(fs::FaultyFileSystem&)>& arrange) {
  std::filesystem::remove_all(output);
  std::filesystem::create_directories(output);
  fs::FaultyFileSystem disk;
  arrange(disk);
  base::Result<fs::Descriptor> folder = disk.OpenFolder(output);
  EXPECT_TRUE(folder.ok());
  fs::TreeWriter writer(disk, folder->get(), output);
  InOrderOutcome outcome{"no failure", {}};
  for (const docgen::Page& page : pages) {
    base::Status written = writer.Write(page.Path, page.Content);
    if (written.ok()) continue;
    outcome.Error = written.error().Message();
    break;
  }
  outcome.Contents = Contents(output);
  return outcome;
}

// Checks a write's outcome against what one writer in order leaves, in the
// terms a user sees: the error names the first page that could not be written,
// every page before it is whole, no page after it nor a folder only later pages
// need exists, and no file is cut but the failing one.
void ExpectTheOutcomeOfOneWriter(const std::vector<docgen::Page>& pages, const std::string& output,
                                 const std::string& error, const InOrderOutcome& alone) {
  EXPECT_EQ(error, alone.Error);
  // The first page whose file, or a folder of it, the error names.
  auto named = [&](const std::string& path) {
    for (size_t end = path.find('/'); end != std::string::npos; end = path.find('/', end + 1)) {
      if (error.find(output + "/" + path.substr(0, end) + ":") != std::string::npos) return true;
    }
    return error.find(output + "/" + path + ":") != std::string::npos;
  };
  size_t failing = 0;
  while (failing < pages.size() && !named(pages[failing].Path)) ++failing;
  ASSERT_LT(failing, pages.size()) << "the error names no page: " << error;
  const std::map<std::string, std::string> contents = Contents(output);
  std::set<std::string> folders;  // the folders of the pages up to the failing one
  for (size_t i = 0; i < pages.size(); ++i) {
    const auto found = contents.find(pages[i].Path);
    if (i < failing) {
      EXPECT_TRUE(found != contents.end() && found->second == pages[i].Content) << "page " << i << " is not whole";
    } else if (i > failing) {
      EXPECT_TRUE(found == contents.end()) << "page " << i << " comes after the failure";
    }
    for (size_t slash = pages[i].Path.find('/'); i <= failing && slash != std::string::npos;
         slash = pages[i].Path.find('/', slash + 1)) {
      folders.insert(pages[i].Path.substr(0, slash));
    }
  }
  for (const auto& entry : contents) {
    const std::string& path = entry.first;
    const std::string& content = entry.second;
    if (content == "<folder>") {
      EXPECT_EQ(folders.count(path), 1u) << "folder " << path << " only later pages need";
    } else if (path != pages[failing].Path) {
      EXPECT_TRUE(std::any_of(pages.begin(), pages.end(),
                              [&](const docgen::Page& page) { return page.Path == path && page.Content == content; }))
          << "file " << path << " is cut";
    }
  }
  EXPECT_EQ(contents, alone.Contents);
}

// 2,000 pages of 100 to 700 bytes in nested folders, sorted as Build gives them.
std::vector<docgen::Page> VariedPages() {
  std::vector<docgen::Page> pages;
  for (int i = 0; i < 2000; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, "d%d/c%d/a%d/p%04d.md", i / 500, i / 100 % 5, i / 20 % 5, i);
    pages.push_back({path, std::string(100 + i * 37 % 600, static_cast<char>('a' + i % 26)) + "\n"});
  }
  std::sort(pages.begin(), pages.end(), [](const docgen::Page& a, const docgen::Page& b) { return a.Path < b.Path; });
  return pages;
}

size_t TotalBytes(const std::vector<docgen::Page>& pages) {
  size_t total = 0;
  for (const docgen::Page& page : pages) total += page.Content.size();
  return total;
}

// A limited disk's room, once a write has ended, is what the files left in the
// output folder do not take: what the write took back gave back exactly the
// room it had taken, so a page left behind cannot hide in room gained elsewhere.
void ExpectTheRoomOfWhatIsLeft(const fs::FaultyFileSystem& disk, size_t room, const std::string& output) {
  size_t left = 0;
  for (const auto& [path, content] : Contents(output)) {
    if (content != "<folder>") left += content.size();
  }
  EXPECT_EQ(disk.SpaceLeft() + left, room) << "bytes the disk counts for the files left in the output folder";
}

// A disk that fills part way while writers on several threads fill it with later
// pages first: the write still ends as one writer in order ends, every time.
TEST(Write, AFullDiskLeavesWhatOneWriterInOrderLeaves) {
  DORV_SKIP_WITHOUT_SEVERAL_CPUS();
  const std::vector<docgen::Page> pages = VariedPages();
  const size_t total = TotalBytes(pages);
  ScratchFolder scratch;
  const std::string output = scratch / "out";
  // Room for about a tenth, a half and all but the last page's bytes.
  for (size_t room : {total / 10, total / 2, total - pages.back().Content.size() / 2}) {
    SCOPED_TRACE(room);
    auto arrange = [room](fs::FaultyFileSystem& disk) { disk.LimitSpace(room); };
    const InOrderOutcome alone = WriteAlone(pages, output, arrange);
    ASSERT_NE(alone.Error, "no failure");
    EXPECT_NE(alone.Error.find(": no space left on device"), std::string::npos) << alone.Error;
    for (size_t workers : {0, 3}) {
      for (int repeat = 0; repeat < 3; ++repeat) {
        SCOPED_TRACE(std::to_string(workers) + " workers, run " + std::to_string(repeat));
        std::filesystem::remove_all(output);
        fs::FaultyFileSystem disk;
        arrange(disk);
        base::LimitWorkers(workers);
        base::Status status = docgen::Write(pages, output, false, disk);
        base::LimitWorkers(0);
        ASSERT_FALSE(status.ok());
        ExpectTheOutcomeOfOneWriter(pages, output, status.error().Message(), alone);
        ExpectTheRoomOfWhatIsLeft(disk, room, output);
      }
    }
  }
}

// A page or folder in the middle that the disk refuses, whichever thread meets
// it first: nothing after it is left, as one writer leaves nothing after it.
// With a disk that fills before a refused page, the runs after it may fill the
// disk and meet the refused page; what they wrote is taken back, and one writer
// goes on until the disk is full exactly where one writer alone finds it full.
TEST(Write, AFailingPageInTheMiddleLeavesNothingAfterIt) {
  DORV_SKIP_WITHOUT_SEVERAL_CPUS();
  using Operation = fs::FaultyFileSystem::Operation;
  std::vector<docgen::Page> longName = VariedPages();
  // A name longer than any file system takes: the open of the page itself fails.
  longName[1234].Path = longName[1234].Path.substr(0, longName[1234].Path.rfind('/') + 1) + std::string(300, 'p');
  std::sort(longName.begin(), longName.end(),
            [](const docgen::Page& a, const docgen::Page& b) { return a.Path < b.Path; });
  struct Case {
    std::string Label;
    std::vector<docgen::Page> Pages;
    size_t Room;  // of the disk; 0: as much as the real disk has
    std::function<void(fs::FaultyFileSystem&, const std::string& output)> Arrange;
  };
  const std::vector<docgen::Page> pages = VariedPages();
  const Case cases[] = {
      {"a page", pages, 0,
       [&](fs::FaultyFileSystem& disk, const std::string& output) {
         disk.FailOnPath(Operation::kWriteFileAt, output + "/" + pages[1000].Path, EIO);
       }},
      {"a folder", pages, 0,
       [](fs::FaultyFileSystem& disk, const std::string& output) {
         disk.FailOnPath(Operation::kOpenSubfolder, output + "/d1/c3", EIO);
       }},
      {"a page and, later, a disk that fills", pages, TotalBytes(pages) / 2,
       [&](fs::FaultyFileSystem& disk, const std::string& output) {
         disk.FailOnPath(Operation::kWriteFileAt, output + "/" + pages[700].Path, EIO);
       }},
      // Half the bytes fill the disk at page 1000.
      {"a disk that fills and, later, a page", pages, TotalBytes(pages) / 2,
       [&](fs::FaultyFileSystem& disk, const std::string& output) {
         disk.FailOnPath(Operation::kWriteFileAt, output + "/" + pages[1100].Path, EIO);
       }},
      {"a name too long", longName, 0, [](fs::FaultyFileSystem&, const std::string&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    ScratchFolder scratch;
    const std::string output = scratch / "out";
    auto arrange = [&](fs::FaultyFileSystem& disk) {
      if (c.Room != 0) disk.LimitSpace(c.Room);
      c.Arrange(disk, output);
    };
    const InOrderOutcome alone = WriteAlone(c.Pages, output, arrange);
    ASSERT_NE(alone.Error, "no failure");
    for (int repeat = 0; repeat < 3; ++repeat) {
      SCOPED_TRACE(repeat);
      std::filesystem::remove_all(output);
      fs::FaultyFileSystem disk;
      arrange(disk);
      base::Status status = docgen::Write(c.Pages, output, false, disk);
      ASSERT_FALSE(status.ok());
      ExpectTheOutcomeOfOneWriter(c.Pages, output, status.error().Message(), alone);
      if (c.Room != 0) ExpectTheRoomOfWhatIsLeft(disk, c.Room, output);
    }
  }
}

// Writers on the workers hold their folders open together; however deep the
// folders, they keep within the process's limit of open files.
TEST(Write, ManyWritersOfDeepFoldersKeepWithinTheLimitOfOpenFiles) {
  std::string deep;
  for (int level = 0; level < 40; ++level) deep += "level-" + std::to_string(level) + "/";
  std::vector<docgen::Page> pages = ManyPages();
  for (docgen::Page& page : pages) page.Path = deep + page.Path;
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit narrow = saved;
  narrow.rlim_cur = std::min<rlim_t>(saved.rlim_cur, 128);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &narrow), 0);
  ScratchFolder scratch;
  base::Status status = docgen::Write(pages, scratch / "out", false);
  ::setrlimit(RLIMIT_NOFILE, &saved);
  ASSERT_TRUE(status.ok()) << status.error().Message();
  EXPECT_EQ(ReadText(scratch / "out/" + pages.back().Path), pages.back().Content);
}

// Pages that could not be written independently in runs (one stands where
// another needs a folder; one path comes twice) are written as a single writer
// writes them, in order.
TEST(Write, PagesThatDependOnEachOtherAreWrittenInOrder) {
  std::vector<docgen::Page> fileThenFolder = {{"a.md", "a"}};
  std::vector<docgen::Page> twice = {{"x.md", "first"}};
  // In byte order, but the first path names the folder the last one is.
  std::vector<docgen::Page> folderThenFile = {{"/b.md/z.md", "z"}};
  for (int i = 0; i < 300; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "a.md-%03d.md", i);
    fileThenFolder.push_back({name, "page"});
    twice.push_back({name, "page"});
    std::snprintf(name, sizeof name, "b-%03d.md", i);
    folderThenFile.push_back({name, "page"});
  }
  fileThenFolder.push_back({"a.md/z.md", "z"});
  twice.push_back({"x.md", "second"});
  folderThenFile.push_back({"b.md", "b"});

  ScratchFolder scratch;
  base::Status status = docgen::Write(fileThenFolder, scratch / "clash", false);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().Message(), "open " + (scratch / "clash/a.md") + ": not a directory");
  EXPECT_EQ(ReadText(scratch / "clash/a.md"), "a");

  status = docgen::Write(folderThenFile, scratch / "leading", false);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().Message(), "open " + (scratch / "leading/b.md") + ": is a directory");
  EXPECT_EQ(ReadText(scratch / "leading/b.md/z.md"), "z");

  ASSERT_TRUE(docgen::Write(twice, scratch / "twice", false).ok());
  EXPECT_EQ(ReadText(scratch / "twice/x.md"), "second");
}

// A page carries model text; its control characters are written escaped, in the
// file's name as in its text, so links made from the path still find the file.
TEST(Write, ControlCharactersOfAPageAreWrittenEscaped) {
  ScratchFolder scratch;
  const std::vector<docgen::Page> pages = {{"domain_red\x1b[31m/README.md", "# red\x1b[31m\n\tbell\a\r\xc2\x9b\n"}};
  ASSERT_TRUE(docgen::Write(pages, scratch / "docs", false).ok());
  EXPECT_EQ(Tree(scratch / "docs"), (Names{"domain_red\\x1b[31m", "domain_red\\x1b[31m/README.md"}));
  EXPECT_EQ(ReadText(scratch / "docs/domain_red\\x1b[31m/README.md"), "# red\\x1b[31m\n\tbell\\a\\r\\u009b\n");
}

TEST(Write, AnEmptyOutputPathIsRefusedRatherThanTakenAsTheCurrentFolder) {
  base::Status status = docgen::Write(kPages, "", true);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().Message(), "invalid output directory \"\": the path is empty");
}

// The guard as the command runs it: places resolved on disk, then the decision.
base::Status Clearable(const std::string& output, const std::vector<std::string>& files) {
  return docgen::RefuseClearing(output, docgen::PlacesOf(output, files));
}

TEST(RefuseClearing, RefusesAnOutputFolderThatHoldsAModelFile) {
  ScratchFolder scratch;
  WriteText(scratch / "project/model/m.dorv.yaml", "");
  WriteText(scratch / "project/model/docs/d.dorv.yaml", "");
  WriteText(scratch / "project/docs/x.md", "");
  WriteText(scratch / "out/real.dorv.yaml", "");
  std::filesystem::create_symlink(scratch / "project", scratch / "alias");
  std::filesystem::create_symlink(scratch / "out/real.dorv.yaml", scratch / "project/model/library.dorv.yaml");
  const std::string model = scratch / "project/model";
  const std::vector<std::string> files = {model + "/m.dorv.yaml", model + "/docs/d.dorv.yaml",
                                          model + "/library.dorv.yaml"};
  struct Case {
    std::string Output, File;
  };
  const Case refused[] = {
      {model, files[0]},
      {scratch / "project", files[0]},
      {scratch / "alias/model/../model", files[0]},
      {scratch.path(), files[0]},
      {model + "/docs", files[1]},
      // A model file that is a link counts where it leads, too.
      {scratch / "out", files[2]},
  };
  for (const Case& c : refused) {
    base::Status status = Clearable(c.Output, files);
    ASSERT_FALSE(status.ok()) << c.Output;
    EXPECT_EQ(status.error().Message(),
              "output directory \"" + c.Output + "\" holds the model file \"" + c.File + "\"; refusing to clear it");
  }
  EXPECT_TRUE(Clearable(scratch / "project/docs", files).ok());
  EXPECT_TRUE(Clearable(model + "/doc", files).ok());
  EXPECT_TRUE(Clearable(scratch / "missing", files).ok());
  // A relative path is judged from the current folder.
  EXPECT_FALSE(Clearable(".", {"m.dorv.yaml"}).ok());
}

// The home folder is the one HOME names; unset or empty, it is unknown and spares nothing.
TEST(RefuseClearing, TheHomeFolderIsTheOneTheEnvironmentNames) {
  ScratchFolder scratch;
  std::filesystem::create_directories(scratch / "home/docs");
  auto withHome = [](std::optional<std::string> home) {
    return [home](std::string_view name) { return name == "HOME" ? home : std::nullopt; };
  };
  const std::string home = scratch / "home";
  docgen::ClearingPlaces places = docgen::PlacesOf(home, {}, withHome(home));
  EXPECT_EQ(places.Home, std::filesystem::canonical(home).string());
  base::Status status = docgen::RefuseClearing(home, places);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().Message(), "output directory \"" + home + "\" is the home directory; refusing to clear it");

  for (std::optional<std::string> unknown : {std::optional<std::string>(), std::optional<std::string>("")}) {
    places = docgen::PlacesOf(home, {}, withHome(unknown));
    EXPECT_EQ(places.Home, "");
    EXPECT_TRUE(docgen::RefuseClearing(home, places).ok());
  }
}

// The decision alone, on real paths as the guard resolves them; never run on disk,
// so the root and a home folder can be among the cases.
TEST(RefuseClearing, SparesOnlyAFolderThatHoldsNothingOfTheUsersOwn) {
  const std::string home = "/users/bob";
  const std::vector<docgen::ModelFilePlace> model = {
      {"../model/a.dorv.yaml", "/home/ann/proj/model/a.dorv.yaml", "/home/ann/proj/model/a.dorv.yaml"},
      // A link in the model folder to a file kept elsewhere.
      {"../model/b.dorv.yaml", "/home/ann/proj/model/b.dorv.yaml", "/srv/shared/out/b.dorv.yaml"},
  };
  struct Case {
    std::string Output;   // the real path of the output folder, named "o" on the command line
    std::string Current;  // the real path of the current folder
    std::string Why;      // empty: clearing is allowed
  };
  const std::string sub = "/home/ann/proj/sub";
  const Case cases[] = {
      {"/", sub, "is the file-system root"},
      {"/", "", "is the file-system root"},
      {"/home/ann/proj/model", sub, "holds the model file \"../model/a.dorv.yaml\""},
      {"/home/ann/proj", sub, "holds the model file \"../model/a.dorv.yaml\""},
      {"/srv/shared/out", sub, "holds the model file \"../model/b.dorv.yaml\""},
      {"/srv/shared", sub, "holds the model file \"../model/b.dorv.yaml\""},
      {"/home/ann/proj/sub", sub, "is the current directory"},
      {"/home/ann/proj/sub", "/home/ann/proj/sub/docs/deep", "holds the current directory"},
      {"/users/bob", "/tmp/work", "is the home directory"},
      {"/users", "/tmp/work", "holds the home directory"},
      {"/home/ann/proj/sub/docs", sub, ""},
      {"/home/ann/proj/model-docs", sub, ""},
      {"/home/ann/proj/su", sub, ""},
      {"/srv/shared/out2", sub, ""},
      {"/users/bob/docs", "/tmp/work", ""},
      {"", sub, ""},  // a missing output folder holds nothing
  };
  for (const Case& c : cases) {
    base::Status status = docgen::RefuseClearing("o", {c.Output, c.Current, home, model});
    if (c.Why.empty()) {
      EXPECT_TRUE(status.ok()) << c.Output << ": " << status.error().Message();
    } else {
      ASSERT_FALSE(status.ok()) << c.Output;
      EXPECT_EQ(status.error().Message(), "output directory \"o\" " + c.Why + "; refusing to clear it") << c.Output;
    }
  }
  // Places that are unknown (an unset home) refuse nothing.
  EXPECT_TRUE(docgen::RefuseClearing("o", {"/data/docs", "", "", {}}).ok());
}

}  // namespace
