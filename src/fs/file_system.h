#pragma once
// The seam at the disk: the schema set, the schema commands and the update cache
// reach the file system through this interface, so tests can put a failing disk
// under them (an unreadable folder, a full disk, a rename that fails) even when
// they run as root. Disk() is the real one; each operation behaves as its free
// function in fs/disk.h.

#include <sys/types.h>

#include <string>
#include <string_view>

#include "base/error.h"
#include "fs/disk.h"

namespace fs {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual base::Status Walk(const std::string& root, const Visitor& visit) = 0;
  virtual base::Result<LocalFile> Read(const std::string& root, std::string_view relative) = 0;

  virtual base::Status MakeFolders(const std::string& path) = 0;
  virtual base::Result<std::string> MakeTemporaryFolder(const std::string& prefix) = 0;
  // Writes a file that must not exist yet (Existing::Refuse of WriteLocalFile).
  virtual base::Status CreateFile(const std::string& root, std::string_view relative, std::string_view bytes,
                                  mode_t mode) = 0;
  virtual base::Status Rename(const std::string& from, const std::string& to) = 0;
  virtual base::Status RemoveTree(const std::string& path) = 0;
};

// The process's real file system.
FileSystem& Disk();

// Replaces root/relative with `bytes` so that a reader sees the old file or the
// new one, never a part: the bytes go to a new file "<name>.tmp.<random>" of
// `mode` (less the umask) beside it, which is then renamed into place, replacing
// a link there as the link itself. Folders below root are created as needed and
// never followed when they are links. On any failure the temporary file is
// removed and the old file stays.
base::Status ReplaceFile(FileSystem& files, const std::string& root, std::string_view relative, std::string_view bytes,
                         mode_t mode);

// Fails when something other than a regular file stands at the path ("open
// <path>: too many levels of symbolic links" for a link, "... is a directory",
// "... not a regular file"); a missing entry, or one below a missing folder, is fine.
base::Status RequireRegularOrMissing(const std::string& path);

}  // namespace fs
