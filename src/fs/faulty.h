#pragma once
// A file system for tests that passes every call to the real disk except the one
// chosen to fail, the way a full disk, a failing device or an unreadable folder
// or file would fail it. It works the same when the tests run as root, where
// permissions cannot make a folder or a file unreadable. Its calls may come from
// several threads at once.

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "fs/file_system.h"

namespace fs {

class FaultyFileSystem final : public FileSystem {
 public:
  enum class Operation {
    kTypeOf,
    kWalk,
    kRead,
    kRealPath,
    kOpenFolder,
    kListEntries,
    kRemoveContents,
    kOpenSubfolder,
    kWriteFileAt,
    kMakeFolders,
    kMakeTemporaryFolder,
    kRename,
    kRemoveTree,
    kRemoveAt,
  };

  // The `nth` call (counting from 1) of `operation` fails with `errorNumber`.
  // Walk counts every folder a walk lists, its root first and then the folders
  // below it in walk order: a failing root fails the walk at once, a failing
  // folder below it is visited and then ends the walk, as an unreadable folder does.
  void FailOn(Operation operation, int nth, int errorNumber);
  // The `nth` call that changes the disk (any operation that creates, writes or
  // removes) fails.
  void FailChange(int nth, int errorNumber);
  // Every call of `operation` on `path` (the path its error names; for Rename,
  // the one renamed) fails, as an entry the disk cannot take fails each time,
  // whichever thread asks and in whatever order. May be given for several
  // paths, beside FailOn or FailChange.
  void FailOnPath(Operation operation, std::string path, int errorNumber);
  // Gives the disk `bytes` of room, shared by every writer on every thread, as a
  // small disk has: each WriteFileAt takes its bytes from it, and one that needs
  // more than is left writes what fits, leaving a cut file, and fails with
  // "no space left on device". The half a chosen failure writes takes its room
  // too. Truncating a file by writing it, or removing one with RemoveAt, gives
  // its bytes back, which for a file this disk wrote are the bytes it took: a
  // failed write that is taken back leaves the room as it was. The other
  // removals are not counted.
  void LimitSpace(size_t bytes);
  // The room left on a disk of limited space.
  size_t SpaceLeft() const;
  // Whether a chosen failure has happened (running out of room counts too).
  bool Failed() const;

  base::Result<EntryType> TypeOf(const std::string& path, Links links) override;
  base::Status Walk(const std::string& root, const Visitor& visit) override;
  base::Result<LocalFile> Read(const std::string& root, std::string_view relative, size_t limit) override;
  // A failing RealPath finds nothing, as for a path that cannot be resolved.
  std::string RealPath(const std::string& path) override;

  base::Result<Descriptor> OpenFolder(const std::string& path) override;
  base::Result<std::vector<FolderEntry>> ListEntries(int folder, const std::string& path) override;
  base::Status RemoveContents(int folder, const std::string& path) override;
  base::Result<Subfolder> OpenSubfolder(int parent, const std::string& name, const std::string& path,
                                        Missing missing) override;
  // A failing WriteFileAt first writes half of the bytes (what fits of them, on
  // a disk of limited space), as a disk that fills up does.
  base::Status WriteFileAt(int folder, const std::string& name, const std::string& path, std::string_view bytes,
                           mode_t mode, Existing existing, bool* opened) override;
  base::Status RemoveAt(int folder, const std::string& name, const std::string& path, EntryType type) override;

  base::Status MakeFolders(const std::string& path) override;
  base::Result<std::string> MakeTemporaryFolder(const std::string& prefix) override;
  base::Status Rename(const std::string& from, const std::string& to) override;
  base::Status RemoveTree(const std::string& path) override;

 private:
  // The errno value this call, naming `path`, fails with, or 0 when it goes to the disk.
  int Fault(Operation operation, std::string_view path);
  // Writes what fits of `bytes` into the room left, when it is limited.
  base::Status WriteWithinSpace(int folder, const std::string& name, const std::string& path, std::string_view bytes,
                                mode_t mode, Existing existing, bool* opened);
  // Gives `bytes` back to the room left, or takes them when negative.
  void GiveBack(int64_t bytes);

  struct PathFault {
    Operation Call;
    std::string Path;
    int ErrorNumber;
  };

  mutable std::mutex guard_;  // over everything below
  std::vector<PathFault> pathFaults_;
  std::optional<Operation> operation_;  // empty: FailChange counts the changes
  int nth_ = 0;
  int errorNumber_ = 0;
  std::array<int, static_cast<size_t>(Operation::kRemoveAt) + 1> calls_{};  // RemoveAt is the last operation
  int changes_ = 0;
  bool failed_ = false;
  std::optional<int64_t> room_;  // bytes left on a disk of limited space
};

}  // namespace fs
