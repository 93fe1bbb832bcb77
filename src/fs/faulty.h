#pragma once
// A file system for tests that passes every call to the real disk except the one
// chosen to fail, the way a full disk, a failing device or an unreadable folder
// would fail it. It works the same when the tests run as root, where permissions
// cannot make a folder unreadable.

#include <array>
#include <optional>

#include "fs/file_system.h"

namespace fs {

class FaultyFileSystem final : public FileSystem {
 public:
  enum class Operation { Walk, Read, MakeFolders, MakeTemporaryFolder, CreateFile, Rename, RemoveTree };

  // The `nth` call (counting from 1) of `operation` fails with `error_number`.
  void FailOn(Operation operation, int nth, int error_number);
  // The `nth` call that changes the disk (every operation but Walk and Read) fails.
  void FailChange(int nth, int error_number);
  // Whether the chosen failure has happened.
  bool Failed() const { return failed_; }

  base::Status Walk(const std::string& root, const Visitor& visit) override;
  base::Result<LocalFile> Read(const std::string& root, std::string_view relative) override;
  base::Status MakeFolders(const std::string& path) override;
  base::Result<std::string> MakeTemporaryFolder(const std::string& prefix) override;
  // A failing CreateFile first writes half of the bytes, as a disk that fills up does.
  base::Status CreateFile(const std::string& root, std::string_view relative, std::string_view bytes,
                          mode_t mode) override;
  base::Status Rename(const std::string& from, const std::string& to) override;
  base::Status RemoveTree(const std::string& path) override;

 private:
  // The errno value this call fails with, or 0 when it goes to the disk.
  int Fault(Operation operation);

  std::optional<Operation> operation_;  // empty: FailChange counts the changes
  int nth_ = 0;
  int errorNumber_ = 0;
  std::array<int, 7> calls_{};
  int changes_ = 0;
  bool failed_ = false;
};

}  // namespace fs
