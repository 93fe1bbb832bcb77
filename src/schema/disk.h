#pragma once
// The file-system work of the schema package. Inside a schemas folder nothing is
// followed: links, FIFOs, sockets and devices are entries to report or remove,
// never something to read from, write through or descend into. Only the folder
// the caller names is taken as it resolves. Errors read like
// "open /p/schemas/core: permission denied".

#include <functional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/folders.h"

namespace schema::disk {

using base::ErrorText;

// "<operation> <path>: <system error text>", for an errno value.
base::Error SystemError(std::string_view operation, std::string_view path, int error_number);

// "<folder>/<relative>" with the relative slash path, without doubling a slash.
std::string Join(std::string_view folder, std::string_view relative);

enum class EntryType { Folder, RegularFile, Other };

// Visits every entry below root (not root itself), depth first, each folder's
// entries in byte order of their names, a folder before its contents. Links are
// not followed into folders. `visit` gets the slash path relative to root; a
// failing visit or an unreadable folder ends the walk with that error.
using Visitor = std::function<base::Status(const std::string& relative, EntryType type)>;
base::Status WalkTree(const std::string& root, const Visitor& visit);

// A file of the tree as found on disk.
struct LocalFile {
  enum class State {
    Missing,     // nothing there, or a folder on the way is not a folder
    NotRegular,  // a link, FIFO, socket, device or folder, on the way or at the path
    Read,
  };
  State state = State::Missing;
  std::string bytes;  // when Read
};

// Reads root/relative without following a link below root and without opening
// anything that is not a regular file (so a FIFO never blocks the read).
base::Result<LocalFile> ReadLocalFile(const std::string& root, std::string_view relative);

using base::MakeFolders;

// Writes root/relative with mode 0644, creating the folders below root with mode
// 0755. Neither the file nor any folder below root may be a link or other
// non-regular entry: such an entry fails the write instead of being written through.
base::Status WriteLocalFile(const std::string& root, std::string_view relative, std::string_view bytes);

// Removes path and everything below it. Links are removed as links, never
// followed: what they point to stays. A missing path is not an error.
base::Status RemoveTree(const std::string& path);

}  // namespace schema::disk
