#include "fs/faulty.h"

namespace fs {

void FaultyFileSystem::FailOn(Operation operation, int nth, int error_number) {
  operation_ = operation;
  nth_ = nth;
  errorNumber_ = error_number;
}

void FaultyFileSystem::FailChange(int nth, int error_number) {
  operation_.reset();
  nth_ = nth;
  errorNumber_ = error_number;
}

int FaultyFileSystem::Fault(Operation operation) {
  const int call = ++calls_[static_cast<size_t>(operation)];
  const bool change = operation != Operation::Walk && operation != Operation::Read;
  if (change) ++changes_;
  if (failed_ || nth_ == 0) return 0;
  const bool chosen = operation_ ? *operation_ == operation && call == nth_ : change && changes_ == nth_;
  if (!chosen) return 0;
  failed_ = true;
  return errorNumber_;
}

base::Status FaultyFileSystem::Walk(const std::string& root, const Visitor& visit) {
  if (int error = Fault(Operation::Walk)) return SystemError("open", root, error);
  return Disk().Walk(root, visit);
}

base::Result<LocalFile> FaultyFileSystem::Read(const std::string& root, std::string_view relative) {
  if (int error = Fault(Operation::Read)) return SystemError("read", Join(root, relative), error);
  return Disk().Read(root, relative);
}

base::Status FaultyFileSystem::MakeFolders(const std::string& path) {
  if (int error = Fault(Operation::MakeFolders)) return SystemError("mkdir", path, error);
  return Disk().MakeFolders(path);
}

base::Result<std::string> FaultyFileSystem::MakeTemporaryFolder(const std::string& prefix) {
  if (int error = Fault(Operation::MakeTemporaryFolder)) return SystemError("mkdir", prefix, error);
  return Disk().MakeTemporaryFolder(prefix);
}

base::Status FaultyFileSystem::CreateFile(const std::string& root, std::string_view relative, std::string_view bytes,
                                          mode_t mode) {
  if (int error = Fault(Operation::CreateFile)) {
    (void)Disk().CreateFile(root, relative, bytes.substr(0, bytes.size() / 2), mode);
    return SystemError("write", Join(root, relative), error);
  }
  return Disk().CreateFile(root, relative, bytes, mode);
}

base::Status FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  if (int error = Fault(Operation::Rename)) return SystemError("rename", from + " " + to, error);
  return Disk().Rename(from, to);
}

base::Status FaultyFileSystem::RemoveTree(const std::string& path) {
  if (int error = Fault(Operation::RemoveTree)) return SystemError("unlink", path, error);
  return Disk().RemoveTree(path);
}

}  // namespace fs
