#pragma once
// Work inside one open folder: listing it, emptying it and writing a tree of
// files into it, each step relative to folders already open, so no path is
// resolved again from the top and no link below the folder is followed.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "fs/descriptor.h"
#include "fs/disk.h"
#include "fs/file_system.h"

namespace fs {

// Opens the folder the caller names, following links (it is the caller's own
// path). A missing folder fails with "open <path>: no such file or directory".
base::Result<Descriptor> OpenFolder(const std::string& path);

// The entries of an open folder (without "." and ".."), sorted by name. `path`
// names the folder in errors.
base::Result<std::vector<FolderEntry>> ListEntries(int folder, const std::string& path);

// Empties an open folder in one pass: every entry is removed relative to its
// open parent, in name order, links as links. The first failure is returned.
base::Status RemoveContents(int folder, const std::string& path);

// Opens the folder `name` of an open folder, creating it (mode 0755, less the
// umask) when it is missing. A link or anything else standing in its place is
// never entered: it fails with "open <path>: not a directory". `path` names the
// folder in errors.
base::Result<Descriptor> OpenSubfolder(int parent, const std::string& name, const std::string& path);

// Writes the file `name` of an open folder with `mode` (less the umask). Only a
// regular file is ever written: a link, FIFO or device in its place fails the
// write instead of being written through. `path` names the file in errors.
base::Status WriteFileAt(int folder, const std::string& name, const std::string& path, std::string_view bytes,
                         mode_t mode, Existing existing);

// Writes files below an open folder (borrowed, it must outlive the writer) on
// `files`. The folders on the way are opened, and created when missing, once
// while the files come in byte order of their paths, as one folder's files then
// follow each other; a file is written with `mode`, truncating a regular file of
// that name. No link or other non-regular entry below the folder is followed or
// written through.
class TreeWriter {
 public:
  TreeWriter(FileSystem& files, int root, std::string rootPath)
      : files_(files), root_(root), rootPath_(std::move(rootPath)) {}

  base::Status Write(std::string_view relative, std::string_view bytes, mode_t mode = 0644,
                     Existing existing = Existing::kTruncate);

 private:
  // The open folder for the parts of a file's folder, opening what is not open yet.
  base::Result<int> FolderOf(const std::vector<std::string_view>& parts);

  struct Level {
    std::string Name;
    Descriptor Folder;
  };
  FileSystem& files_;
  int root_;
  std::string rootPath_;
  // The folders of the last file written, outermost first.
  std::vector<Level> open_;
};

}  // namespace fs
