#include "fs/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "msg/format.h"

namespace fs {

namespace {

class RealDisk final : public FileSystem {
 public:
  base::Status Walk(const std::string& root, const Visitor& visit) override { return WalkTree(root, visit); }
  base::Result<LocalFile> Read(const std::string& root, std::string_view relative) override {
    return ReadLocalFile(root, relative);
  }
  base::Status MakeFolders(const std::string& path) override { return fs::MakeFolders(path); }
  base::Result<std::string> MakeTemporaryFolder(const std::string& prefix) override {
    return fs::MakeTemporaryFolder(prefix);
  }
  base::Status CreateFile(const std::string& root, std::string_view relative, std::string_view bytes,
                          mode_t mode) override {
    return WriteLocalFile(root, relative, bytes, mode, Existing::Refuse);
  }
  base::Status Rename(const std::string& from, const std::string& to) override { return fs::Rename(from, to); }
  base::Status RemoveTree(const std::string& path) override { return fs::RemoveTree(path); }
};

}  // namespace

FileSystem& Disk() {
  static RealDisk disk;
  return disk;
}

base::Status RequireRegularOrMissing(const std::string& path) {
  struct stat status;
  if (::lstat(path.c_str(), &status) != 0) return base::Status::Ok();
  if (S_ISLNK(status.st_mode)) return SystemError("open", path, ELOOP);
  if (S_ISDIR(status.st_mode)) return SystemError("open", path, EISDIR);
  if (!S_ISREG(status.st_mode)) return msg::Errorf("open %s: not a regular file", path);
  return base::Status::Ok();
}

base::Status ReplaceFile(FileSystem& files, const std::string& root, std::string_view relative, std::string_view bytes,
                         mode_t mode) {
  const std::string path = Join(root, relative);
  // A name some other writer holds is never removed: only a file this call created is.
  std::string temporary;
  base::Status created;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryName(std::string(relative) + ".tmp.");
    created = files.CreateFile(root, temporary, bytes, mode);
    if (created.ok() || ErrorNumber(created.error()) != EEXIST) break;
  }
  if (!created.ok() && ErrorNumber(created.error()) == EEXIST) return created;
  const std::string temporaryPath = Join(root, temporary);
  if (!created.ok()) {
    (void)files.RemoveTree(temporaryPath);
    return created;
  }
  if (base::Status renamed = files.Rename(temporaryPath, path); !renamed.ok()) {
    (void)files.RemoveTree(temporaryPath);
    return renamed;
  }
  return base::Status::Ok();
}

}  // namespace fs
