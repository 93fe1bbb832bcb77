#pragma once
// The real disk's operations, which fs::Disk() (fs/file_system.h) is made of:
// code outside fs reaches them through that seam. Below the folder a caller
// names nothing is followed: links, FIFOs, sockets and devices are entries to
// report or remove, never something to read from, write through or descend
// into. Only the folder or file the caller names is taken as it resolves.
// Errors read like "open /p/schemas/core: permission denied".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "base/error.h"

namespace fs {

// The system's text for an errno value, in lower case like every message
// ("no such file or directory").
std::string ErrorText(int errorNumber);

// "<operation> <path>: <system error text>", for an errno value, which the
// error carries (ErrorNumber), as it carries the path (base::PathDetail).
base::Error SystemError(std::string_view operation, std::string_view path, int errorNumber);

// "<operation> <path>: <reason>", for a failure that has no errno value; the
// error carries the path as SystemError's does.
base::Error PathError(std::string_view operation, std::string_view path, std::string_view reason);

// The errno value an error of SystemError carries, 0 for any other error.
int ErrorNumber(const base::Error& error);

// "<folder>/<relative>" with the relative slash path, without doubling a slash;
// an empty relative path gives the folder itself.
std::string Join(std::string_view folder, std::string_view relative);

// The non-empty parts of a slash path ("a//b/" gives "a", "b").
std::vector<std::string_view> SplitSlashes(std::string_view relative);

// Writes all of `bytes` to an open file; `path` names it in errors.
base::Status WriteAll(int fd, const std::string& path, std::string_view bytes);

enum class EntryType { kFolder, kRegularFile, kLink, kOther };

struct FolderEntry {
  std::string Name;
  EntryType Type;
};

// Whether a look at a path resolves a link standing there or sees the link.
enum class Links { kFollow, kNoFollow };

// What stands at the path. Fails with "stat <path>: ..." (or "lstat <path>: ..."
// when links are not followed), carrying the errno value.
base::Result<EntryType> TypeOf(const std::string& path, Links links);

// Visits every entry below root (not root itself), depth first, each folder's
// entries in byte order of their names, a folder before its contents. Links are
// not followed into folders. `visit` gets the slash path relative to root; a
// failing visit or an unreadable folder ends the walk with that error. The
// folders are listed first, in parallel, and visited afterwards, on the caller's
// thread, in that order.
using Visitor = std::function<base::Status(const std::string& relative, EntryType type)>;
base::Status WalkTree(const std::string& root, const Visitor& visit);

// A file of the tree as found on disk.
struct LocalFile {
  enum class State {
    kMissing,     // nothing there, or something on the way is no folder (a link to one too)
    kNotRegular,  // a link, FIFO, socket, device or folder at the path
    kTooLarge,    // longer than the read's limit; its bytes are not kept
    kRead,
  };
  State State = State::kMissing;
  std::string Bytes;  // when Read
};

// The limit of a read that takes the file whatever its length.
inline constexpr size_t kWholeFile = static_cast<size_t>(-1);

// Reads the regular file root/relative whole, in one pass straight into the
// result, opening nothing that is not a regular file (so a FIFO never blocks
// the read). `root` is the caller's own path and is followed as it resolves;
// below it nothing is followed, and what is missing or no regular file there is
// a state, not an error. An empty `relative` reads root itself, links followed:
// then a missing file fails with "open <root>: ...", a folder with "read <root>:
// is a directory" and anything else that is no regular file with "read <root>:
// not a regular file". A file longer than `limit` bytes is TooLarge.
base::Result<LocalFile> ReadLocalFile(const std::string& root, std::string_view relative, size_t limit);

// The path with every link, "." and ".." resolved; empty when it cannot be resolved.
std::string RealPath(const std::string& path);

// Creates the folder and its missing parents with mode 0755 (an existing folder
// is fine, a link to one too: this is the caller's own path). Fails with
// "mkdir <prefix>: <system error text>" at the first part that cannot be made.
base::Status MakeFolders(const std::string& path);

// What writing a file does with an entry already at its path.
enum class Existing {
  kTruncate,  // a regular file is truncated and written
  kRefuse,    // any entry fails the write ("file exists")
};

// What opening a subfolder does when none is there.
enum class Missing {
  kCreate,  // the folder is created
  kFail,    // the open fails ("no such file or directory")
};

// Renames `from` to `to`, replacing a file or an empty folder at `to`. A link at
// either path is renamed or replaced as the link itself.
base::Status Rename(const std::string& from, const std::string& to);

// Creates a new folder "<prefix><six random letters or digits>" with mode 0755
// and returns its path; the prefix's folder must exist.
base::Result<std::string> MakeTemporaryFolder(const std::string& prefix);

// "<prefix><six random letters or digits>", a name for a temporary entry.
std::string TemporaryName(std::string_view prefix);

// Removes path and everything below it. Links are removed as links, never
// followed: what they point to stays. A missing path is not an error.
base::Status RemoveTree(const std::string& path);

}  // namespace fs
