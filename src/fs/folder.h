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

// Opens the folder `name` of an open folder; when it is missing, creates it
// (mode 0755, less the umask) or fails, as `missing` says. A link or anything
// else standing in its place is never entered: it fails with "open <path>: not a
// directory". `path` names the folder in errors.
base::Result<Subfolder> OpenSubfolder(int parent, const std::string& name, const std::string& path, Missing missing);

// Writes the file `name` of an open folder with `mode` (less the umask). Only a
// regular file is ever written: a link, FIFO or device in its place fails the
// write instead of being written through. `path` names the file in errors.
// `opened`, when given, tells whether the file was opened, also when the write
// failed afterwards: with kRefuse, whether this call created it.
base::Status WriteFileAt(int folder, const std::string& name, const std::string& path, std::string_view bytes,
                         mode_t mode, Existing existing, bool* opened);

// Removes the entry `name` of an open folder: a file (or link, as the link) or,
// for kFolder, an empty folder. A missing entry is fine. `path` names it in errors.
base::Status RemoveAt(int folder, const std::string& name, const std::string& path, EntryType type);

// Writes files below an open folder (borrowed, it must outlive the writer) on
// `files`. The folders on the way are opened, and created when missing, once
// while the files come in byte order of their paths, as one folder's files then
// follow each other; a file is written with `mode`, truncating a regular file of
// that name. No link or other non-regular entry below the folder is followed or
// written through. A writer can also tell what a write created, and take
// entries back, so that a caller can undo exactly what it put there.
class TreeWriter {
 public:
  TreeWriter(FileSystem& files, int root, std::string rootPath)
      : files_(files), root_(root), rootPath_(std::move(rootPath)) {}

  // What one write put below the folder that was not there before.
  struct NewEntries {
    bool File = false;                 // the file itself (not one it truncated)
    std::vector<std::string> Folders;  // the folders made on the way, outermost first, parts joined by "/"
  };

  // Writes the file; with `created`, also on failure, records what the write
  // created (an existing file is then told apart by first trying to create it
  // anew, which costs a second call only where a file stands).
  base::Status Write(std::string_view relative, std::string_view bytes, mode_t mode = 0644,
                     Existing existing = Existing::kTruncate, NewEntries* created = nullptr);

  // Removes the file, or the empty folder for kFolder, at `relative`, reached
  // through folders that are there: none is created or followed when a link. A
  // missing entry, or a missing folder on the way, is fine.
  base::Status Remove(std::string_view relative, EntryType type);

 private:
  // The open folder for the parts of a file's folder, opening what is not open
  // yet; folders it creates are added to `created` when given.
  base::Result<int> FolderOf(const std::vector<std::string_view>& parts, Missing missing,
                             std::vector<std::string>* created);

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
