/*
 * Does the schema package's disk work through descriptors. Each path below the caller's root is
 * reached with openat one component at a time using O_NOFOLLOW, so a link, FIFO or device inside
 * the tree is reported or removed but never followed or read through. Descriptor owns each
 * descriptor it is given, so early returns close it. ListFolder lists a folder's entries sorted by
 * name for two callers: WalkFolder, which drives WalkTree's depth-first visits, and
 * RemoveContents, which empties a folder for RemoveTree. System call failures come back as
 * SystemError texts that name the operation and the path.
 */
#include "schema/disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "msg/format.h"

namespace schema::disk {

namespace {

// Closes a file descriptor when it goes out of scope.
class Descriptor {
 public:
  // -1 stands for no descriptor; valid() and the destructor both test for it.
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  // Swaps rather than closes. The descriptor this held moves into `other` and is closed when
  // `other` is destroyed. In `folder = std::move(next)` below, the parent folder's descriptor is
  // closed at the end of that loop body.
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Hands the descriptor over without closing it: to fdopendir, which takes ownership, and to a
  // close whose result must be checked.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// O_DIRECTORY makes the open fail on anything that is not a folder; O_CLOEXEC keeps the descriptor
// out of child processes.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// Empty parts are dropped, so leading, doubled or trailing slashes vanish: "a//b/" gives {"a",
// "b"} and "" gives none. With "a/b" the first pass finds the slash at 1 and takes "a". The second
// finds none, takes "b" up to size 3, and sets start to 4, which ends the loop.
std::vector<std::string_view> SplitSlashes(std::string_view relative) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t slash = relative.find('/', start);
    if (slash == std::string_view::npos) slash = relative.size();
    if (slash > start) parts.push_back(relative.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// Links, FIFOs, sockets and devices all become Other, which callers never descend into or read.
EntryType TypeOfMode(mode_t mode) {
  if (S_ISDIR(mode)) return EntryType::Folder;
  if (S_ISREG(mode)) return EntryType::RegularFile;
  return EntryType::Other;
}

struct FolderEntry {
  std::string name;
  EntryType type;
};

// The entries of an open folder (without "." and ".."), sorted by name. Takes
// ownership of `folder`.
base::Result<std::vector<FolderEntry>> ListFolder(Descriptor folder, const std::string& path) {
  // fdopendir takes the descriptor only on success; on failure `folder` still closes it, which is
  // why release comes after the check.
  DIR* stream = ::fdopendir(folder.get());
  if (stream == nullptr) return SystemError("fdopendir", path, errno);
  folder.release();
  std::vector<FolderEntry> entries;
  for (;;) {
    // readdir returns null both at the end and on error, and only errno tells them apart, so errno
    // is cleared before each call and read after the loop.
    errno = 0;
    dirent* entry = ::readdir(stream);
    if (entry == nullptr) break;
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    EntryType type;
    switch (entry->d_type) {
      case DT_DIR: type = EntryType::Folder; break;
      case DT_REG: type = EntryType::RegularFile; break;
      // Some file systems leave d_type unset. fstatat with AT_SYMLINK_NOFOLLOW then reports a link
      // as a link, so it becomes Other rather than taking its target's type.
      case DT_UNKNOWN: {
        struct stat status;
        if (::fstatat(::dirfd(stream), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
          int error = errno;
          ::closedir(stream);
          return SystemError("lstat", Join(path, name), error);
        }
        type = TypeOfMode(status.st_mode);
        break;
      }
      // Links and special files are Other, so WalkFolder and RemoveContents never open them as
      // folders.
      default: type = EntryType::Other;
    }
    entries.push_back({std::move(name), type});
  }
  int error = errno;
  ::closedir(stream);
  if (error != 0) return SystemError("readdirent", path, error);
  // readdir order depends on the file system; sorting makes walks and removals go in byte order of
  // names, the same on every run.
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

// Visits each entry before descending into it, so a folder comes before its contents, and stops at
// the first failing visit or unreadable folder. An empty `relative` marks the root, whose entries
// get bare names; deeper entries get "a/b" style paths.
base::Status WalkFolder(const std::string& root, const std::string& relative, const Visitor& visit) {
  const bool is_root = relative.empty();
  const std::string path = is_root ? root : Join(root, relative);
  // Below the root a folder is opened only if it still is one, not a link put in its place.
  Descriptor folder(::open(path.c_str(), kFolderFlags | (is_root ? 0 : O_NOFOLLOW)));
  if (!folder.valid()) return SystemError("open", path, errno);
  auto entries = ListFolder(std::move(folder), path);
  if (!entries.ok()) return entries.error();
  for (const FolderEntry& entry : *entries) {
    std::string child = is_root ? entry.name : relative + "/" + entry.name;
    if (base::Status visited = visit(child, entry.type); !visited.ok()) return visited;
    if (entry.type == EntryType::Folder) {
      if (base::Status walked = WalkFolder(root, child, visit); !walked.ok()) return walked;
    }
  }
  return base::Status::Ok();
}

// Appends to `bytes` until read reports end of file, retrying reads interrupted by a signal; a
// short read just loops again.
base::Status ReadAll(int fd, const std::string& path, std::string& bytes) {
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return SystemError("read", path, errno);
    }
    if (n == 0) return base::Status::Ok();
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

// write may take fewer bytes than given, so the written prefix is dropped and the rest is written
// again until nothing is left.
base::Status WriteAll(int fd, const std::string& path, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return SystemError("write", path, errno);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return base::Status::Ok();
}

// Empties an open folder, removing links as links. `path` names it in errors.
base::Status RemoveContents(int folder, const std::string& path) {
  // ListFolder closes what it is given, so it gets a duplicate and `folder` stays open for the
  // unlinkat calls below.
  Descriptor listing(::dup(folder));
  if (!listing.valid()) return SystemError("open", path, errno);
  auto entries = ListFolder(std::move(listing), path);
  if (!entries.ok()) return entries.error();
  for (const FolderEntry& entry : *entries) {
    const std::string child = Join(path, entry.name);
    if (entry.type == EntryType::Folder) {
      // A subfolder is emptied depth first through its own descriptor before AT_REMOVEDIR removes
      // it; O_NOFOLLOW fails the open if a link has taken its place.
      Descriptor sub(::openat(folder, entry.name.c_str(), kFolderFlags | O_NOFOLLOW));
      if (!sub.valid()) return SystemError("open", child, errno);
      if (base::Status emptied = RemoveContents(sub.get(), child); !emptied.ok()) return emptied;
    }
    // Links and other non-folders are unlinked as entries, so whatever a link points to is
    // untouched.
    int flags = entry.type == EntryType::Folder ? AT_REMOVEDIR : 0;
    // An entry already gone counts as removed.
    if (::unlinkat(folder, entry.name.c_str(), flags) != 0 && errno != ENOENT) {
      return SystemError("unlinkat", child, errno);
    }
  }
  return base::Status::Ok();
}

}  // namespace

base::Error SystemError(std::string_view operation, std::string_view path, int error_number) {
  return base::Error(msg::Sprintf("%s %s: %s", operation, path, ErrorText(error_number)));
}

// "a" and "b" give "a/b"; "a/" and "b" give "a/b"; an empty folder and "b" give "b", with no
// leading slash.
std::string Join(std::string_view folder, std::string_view relative) {
  std::string joined(folder);
  if (!joined.empty() && joined.back() != '/') joined.push_back('/');
  joined.append(relative);
  return joined;
}

// The empty relative path tells WalkFolder it is at the root, which is opened following a link,
// unlike everything below it.
base::Status WalkTree(const std::string& root, const Visitor& visit) { return WalkFolder(root, "", visit); }

base::Result<LocalFile> ReadLocalFile(const std::string& root, std::string_view relative) {
  Descriptor folder(::open(root.c_str(), kFolderFlags));
  if (!folder.valid()) return SystemError("open", root, errno);

  std::vector<std::string_view> parts = SplitSlashes(relative);
  // An empty path names the root itself, a folder, so it is reported as NotRegular.
  if (parts.empty()) return LocalFile{LocalFile::State::NotRegular, {}};
  const std::string path = Join(root, relative);
  // Each folder on the way is opened relative to the one before with O_NOFOLLOW, so a link swapped
  // in for a folder cannot redirect the read.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    std::string part(parts[i]);
    Descriptor next(::openat(folder.get(), part.c_str(), kFolderFlags | O_NOFOLLOW));
    if (!next.valid()) {
      // ENOENT or ENOTDIR means a folder on the way is absent or is a plain file; ELOOP means it
      // is a link.
      if (errno == ENOENT || errno == ENOTDIR) return LocalFile{LocalFile::State::Missing, {}};
      if (errno == ELOOP) return LocalFile{LocalFile::State::NotRegular, {}};
      return SystemError("open", path, errno);
    }
    folder = std::move(next);
  }

  const std::string name(parts.back());
  struct stat status;
  // Checked without following and before opening, so a FIFO is never opened and a missing name is
  // Missing rather than an error.
  if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return LocalFile{LocalFile::State::Missing, {}};
    return SystemError("lstat", path, errno);
  }
  if (!S_ISREG(status.st_mode)) return LocalFile{LocalFile::State::NotRegular, {}};

  // The entry may have been swapped since the check: O_NOFOLLOW and O_NONBLOCK keep
  // that from following a link or waiting on a FIFO, and fstat sees what was opened.
  Descriptor file(::openat(folder.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) {
    if (errno == ENOENT) return LocalFile{LocalFile::State::Missing, {}};
    // ELOOP means a link took the name after the check. ENXIO, which open gives for example on a
    // socket, likewise marks something that is not a regular file.
    if (errno == ELOOP || errno == ENXIO) return LocalFile{LocalFile::State::NotRegular, {}};
    return SystemError("open", path, errno);
  }
  if (::fstat(file.get(), &status) != 0) return SystemError("stat", path, errno);
  // The type seen through the open descriptor decides, whatever the earlier check saw.
  if (!S_ISREG(status.st_mode)) return LocalFile{LocalFile::State::NotRegular, {}};

  LocalFile local{LocalFile::State::Read, {}};
  // st_size only sizes the buffer; ReadAll reads to end of file, so a file that grew after the
  // fstat is still read whole.
  local.bytes.reserve(static_cast<size_t>(status.st_size));
  if (base::Status read = ReadAll(file.get(), path, local.bytes); !read.ok()) return read.error();
  return local;
}

base::Status WriteLocalFile(const std::string& root, std::string_view relative, std::string_view bytes) {
  Descriptor folder(::open(root.c_str(), kFolderFlags));
  if (!folder.valid()) return SystemError("open", root, errno);

  std::vector<std::string_view> parts = SplitSlashes(relative);
  const std::string path = Join(root, relative);
  if (parts.empty()) return SystemError("open", path, EISDIR);
  // Used only to name the folder reached so far in errors.
  std::string so_far = root;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    std::string part(parts[i]);
    so_far = Join(so_far, part);
    // An existing folder is reused. If a file or a link already holds the name, EEXIST is passed
    // over here and the openat below fails instead (ENOTDIR or ELOOP).
    if (::mkdirat(folder.get(), part.c_str(), 0755) != 0 && errno != EEXIST) {
      return SystemError("mkdir", so_far, errno);
    }
    Descriptor next(::openat(folder.get(), part.c_str(), kFolderFlags | O_NOFOLLOW));
    if (!next.valid()) return SystemError("open", so_far, errno);
    folder = std::move(next);
  }

  const std::string name(parts.back());
  // O_NOFOLLOW fails the open on a link in the file's place, and O_NONBLOCK keeps a FIFO from
  // blocking the open.
  Descriptor file(::openat(folder.get(), name.c_str(),
                           O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
  if (!file.valid()) return SystemError("open", path, errno);
  struct stat status;
  if (::fstat(file.get(), &status) != 0) return SystemError("stat", path, errno);
  // A FIFO or device that the open still reached is refused here, before any byte is written.
  if (!S_ISREG(status.st_mode)) return msg::Errorf("open %s: not a regular file", path);
  if (base::Status written = WriteAll(file.get(), path, bytes); !written.ok()) return written;
  // Closed by hand so that a failing close is returned as an error instead of being ignored by the
  // destructor.
  if (::close(file.release()) != 0) return SystemError("close", path, errno);
  return base::Status::Ok();
}

// Checks the path itself without following it. Anything but a folder, including a link to a
// folder, is unlinked as an entry; a folder is emptied through a descriptor and then removed.
base::Status RemoveTree(const std::string& path) {
  struct stat status;
  if (::lstat(path.c_str(), &status) != 0) {
    // Nothing there counts as success, so removing twice is harmless.
    if (errno == ENOENT) return base::Status::Ok();
    return SystemError("lstat", path, errno);
  }
  if (!S_ISDIR(status.st_mode)) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return SystemError("unlink", path, errno);
    return base::Status::Ok();
  }
  Descriptor folder(::open(path.c_str(), kFolderFlags | O_NOFOLLOW));
  if (!folder.valid()) return SystemError("open", path, errno);
  if (base::Status emptied = RemoveContents(folder.get(), path); !emptied.ok()) return emptied;
  // ENOENT here means the folder vanished in the meantime, which still leaves it removed.
  if (::rmdir(path.c_str()) != 0 && errno != ENOENT) return SystemError("rmdir", path, errno);
  return base::Status::Ok();
}

}  // namespace schema::disk
