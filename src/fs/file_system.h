#pragma once
// The seam at the disk: every part of the program that reads or changes the file
// system (the model walk, the parser's reads, the schema set and its commands,
// the drift check, the documentation pages and the update cache) reaches it
// through this interface, so tests can put a failing disk under them (an
// unreadable folder or file, a full disk, a rename that fails) even when they
// run as root. The one call beside it, getcwd in schema::WorkingFolder, only
// asks the process for its working folder's name.
// Disk() is the real one; each operation behaves as its free function in
// fs/disk.h or fs/folder.h. An operation is one call per file or folder, never
// per byte, so the indirection costs nothing on the hot path.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "fs/descriptor.h"
#include "fs/disk.h"

namespace fs {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Looking at paths.
  virtual base::Result<EntryType> TypeOf(const std::string& path, Links links) = 0;
  virtual base::Status Walk(const std::string& root, const Visitor& visit) = 0;
  virtual base::Result<LocalFile> Read(const std::string& root, std::string_view relative, size_t limit) = 0;
  virtual std::string RealPath(const std::string& path) = 0;

  // Working inside an open folder (fs/folder.h): the folder descriptors are
  // borrowed, and the paths only name what is worked on in errors.
  virtual base::Result<Descriptor> OpenFolder(const std::string& path) = 0;
  virtual base::Result<std::vector<FolderEntry>> ListEntries(int folder, const std::string& path) = 0;
  virtual base::Status RemoveContents(int folder, const std::string& path) = 0;
  virtual base::Result<Subfolder> OpenSubfolder(int parent, const std::string& name, const std::string& path,
                                                Missing missing) = 0;
  virtual base::Status WriteFileAt(int folder, const std::string& name, const std::string& path, std::string_view bytes,
                                   mode_t mode, Existing existing, bool* opened) = 0;
  virtual base::Status RemoveAt(int folder, const std::string& name, const std::string& path, EntryType type) = 0;

  // Changing paths.
  virtual base::Status MakeFolders(const std::string& path) = 0;
  virtual base::Result<std::string> MakeTemporaryFolder(const std::string& prefix) = 0;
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
base::Status RequireRegularOrMissing(FileSystem& files, const std::string& path);

}  // namespace fs
