#include "fs/disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "base/workers.h"
#include "fs/descriptor.h"
#include "fs/folder.h"
#include "msg/format.h"

namespace fs {

namespace {

EntryType TypeOfMode(mode_t mode) {
  if (S_ISDIR(mode)) return EntryType::kFolder;
  if (S_ISREG(mode)) return EntryType::kRegularFile;
  if (S_ISLNK(mode)) return EntryType::kLink;
  return EntryType::kOther;
}

// The entries of an open folder (without "." and ".."), sorted by name. Takes
// ownership of `folder`.
base::Result<std::vector<FolderEntry>> ListFolder(Descriptor folder, const std::string& path) {
  DIR* stream = ::fdopendir(folder.get());
  if (stream == nullptr) return SystemError("fdopendir", path, errno);
  folder.release();
  // A duplicated descriptor shares its position with the original: start from the top.
  ::rewinddir(stream);
  std::vector<FolderEntry> entries;
  for (;;) {
    errno = 0;
    dirent* entry = ::readdir(stream);
    if (entry == nullptr) break;
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    EntryType type;
    switch (entry->d_type) {
      case DT_DIR: type = EntryType::kFolder; break;
      case DT_REG: type = EntryType::kRegularFile; break;
      case DT_LNK: type = EntryType::kLink; break;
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
      default: type = EntryType::kOther;
    }
    entries.push_back({std::move(name), type});
  }
  int error = errno;
  ::closedir(stream);
  if (error != 0) return SystemError("readdirent", path, error);
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.Name < b.Name; });
  return entries;
}

// One folder of a walk: its slash path below the root ("" for the root), its
// entries or why it could not be listed, and where its subfolders' listings are,
// in the order of its entries.
struct FolderListing {
  explicit FolderListing(std::string relative) : Relative(std::move(relative)) {}
  std::string Relative;
  std::optional<base::Result<std::vector<FolderEntry>>> Entries;
  std::vector<size_t> Subfolders;
};

base::Result<std::vector<FolderEntry>> ListFolderBelow(const std::string& root, const std::string& relative) {
  const bool isRoot = relative.empty();
  const std::string path = Join(root, relative);
  // Below the root a folder is opened only if it still is one, not a link put in its place.
  Descriptor folder(::open(path.c_str(), kFolderFlags | (isRoot ? 0 : O_NOFOLLOW)));
  if (!folder.valid()) return SystemError("open", path, errno);
  return ListFolder(std::move(folder), path);
}

std::string ChildPath(const std::string& relative, const std::string& name) {
  return relative.empty() ? name : relative + "/" + name;
}

// Lists every folder of the tree, root first: a level at a time, the folders of
// a level spread over the workers, since listing is mostly waiting on the file
// system. Folders of a level are listed whatever their neighbours' results.
std::vector<FolderListing> ListEveryFolder(const std::string& root) {
  std::vector<FolderListing> folders;
  folders.emplace_back("");
  for (size_t level = 0; level < folders.size();) {
    const size_t end = folders.size();
    base::RunTasks(end - level,
                   [&](size_t i) { folders[level + i].Entries = ListFolderBelow(root, folders[level + i].Relative); });
    for (size_t i = level; i < end; ++i) {
      if (!folders[i].Entries->ok()) continue;
      for (const FolderEntry& entry : **folders[i].Entries) {
        if (entry.Type != EntryType::kFolder) continue;
        folders[i].Subfolders.push_back(folders.size());
        folders.emplace_back(ChildPath(folders[i].Relative, entry.Name));
      }
    }
    level = end;
  }
  return folders;
}

// Visits the listed folders depth first, as a walk that opened each folder as it
// came to it would: the first failure in that order ends it.
base::Status VisitListed(const std::vector<FolderListing>& folders, size_t index, const Visitor& visit) {
  const FolderListing& folder = folders[index];
  if (!folder.Entries->ok()) return folder.Entries->error();
  size_t subfolder = 0;
  for (const FolderEntry& entry : **folder.Entries) {
    std::string child = ChildPath(folder.Relative, entry.Name);
    if (base::Status visited = visit(child, entry.Type); !visited.ok()) return visited;
    if (entry.Type == EntryType::kFolder) {
      if (base::Status walked = VisitListed(folders, folder.Subfolders[subfolder++], visit); !walked.ok()) {
        return walked;
      }
    }
  }
  return base::Status::Ok();
}

// Reads an open regular file, `size` bytes long when it was opened, to its end
// straight into the result: for a file that keeps its length that is one read
// for the bytes and one that finds the end. A file that grows meanwhile is read
// on, until it is longer than `limit`.
base::Result<LocalFile> ReadToEnd(int fd, const std::string& path, off_t size, size_t limit) {
  const LocalFile tooLarge{LocalFile::State::kTooLarge, {}};
  if (static_cast<uint64_t>(size) > limit) return tooLarge;
  // One byte more than the limit is room enough to see that a file outgrew it.
  const size_t room = limit == kWholeFile ? limit : limit + 1;
  LocalFile file{LocalFile::State::kRead, {}};
  std::string& bytes = file.Bytes;
  bytes.resize(std::min(static_cast<size_t>(size) + 1, room));
  size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      if (used == room) return tooLarge;
      bytes.resize(std::min(bytes.size() * 2, room));
    }
    ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return SystemError("read", path, errno);
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  bytes.resize(used);
  return file;
}

// The file the caller names, links followed; that it is missing or no regular
// file is an error here, as the caller asked for this very file.
base::Result<LocalFile> ReadNamedFile(const std::string& path, size_t limit) {
  // O_NONBLOCK: a FIFO is opened without waiting for a writer, then refused.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) return SystemError("open", path, errno);
  struct stat status;
  if (::fstat(file.get(), &status) != 0) return SystemError("stat", path, errno);
  if (S_ISDIR(status.st_mode)) return SystemError("read", path, EISDIR);
  if (!S_ISREG(status.st_mode)) return PathError("read", path, "not a regular file");
  return ReadToEnd(file.get(), path, status.st_size, limit);
}

}  // namespace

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

base::Result<std::vector<FolderEntry>> ListEntries(int folder, const std::string& path) {
  Descriptor listing(::dup(folder));
  if (!listing.valid()) return SystemError("open", path, errno);
  return ListFolder(std::move(listing), path);
}

base::Status RemoveContents(int folder, const std::string& path) {
  auto entries = ListEntries(folder, path);
  if (!entries.ok()) return entries.error();
  for (const FolderEntry& entry : *entries) {
    const std::string child = Join(path, entry.Name);
    if (entry.Type == EntryType::kFolder) {
      Descriptor sub(::openat(folder, entry.Name.c_str(), kFolderFlags | O_NOFOLLOW));
      if (!sub.valid()) return SystemError("open", child, errno);
      if (base::Status emptied = RemoveContents(sub.get(), child); !emptied.ok()) return emptied;
    }
    int flags = entry.Type == EntryType::kFolder ? AT_REMOVEDIR : 0;
    if (::unlinkat(folder, entry.Name.c_str(), flags) != 0 && errno != ENOENT) {
      return SystemError("unlinkat", child, errno);
    }
  }
  return base::Status::Ok();
}

std::string ErrorText(int errorNumber) {
  char buffer[256];
  std::string text = ::strerror_r(errorNumber, buffer, sizeof buffer);
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

base::Status MakeFolders(const std::string& path) {
  for (size_t end = 0; end != std::string::npos;) {
    end = path.find('/', end + 1);
    std::string prefix = path.substr(0, end);
    if (prefix.empty() || prefix.back() == '/') continue;
    if (::mkdir(prefix.c_str(), 0755) == 0) continue;
    int error = errno;
    struct stat status;
    if (error == EEXIST && ::stat(prefix.c_str(), &status) == 0) {
      if (S_ISDIR(status.st_mode)) continue;
      error = ENOTDIR;
    }
    return SystemError("mkdir", prefix, error);
  }
  return base::Status::Ok();
}

base::Status Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return SystemError("rename", msg::Sprintf("%s %s", from, to), errno);
  return base::Status::Ok();
}

std::string TemporaryName(std::string_view prefix) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static std::mutex guard;
  static std::mt19937_64 generator{std::random_device{}()};
  std::string name(prefix);
  std::lock_guard lock(guard);
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
  for (int i = 0; i < 6; ++i) name.push_back(kLetters[pick(generator)]);
  return name;
}

base::Result<std::string> MakeTemporaryFolder(const std::string& prefix) {
  for (int attempt = 0;; ++attempt) {
    std::string path = TemporaryName(prefix);
    if (::mkdir(path.c_str(), 0755) == 0) return path;
    if (errno != EEXIST || attempt == 100) return SystemError("mkdir", path, errno);
  }
}

namespace {

struct SystemFailure : base::PathDetail {
  SystemFailure(std::string_view path, int number) : PathDetail(std::string(path)), Number(number) {}
  int Number;
};

// "<operation> <path>: <reason>", the text of every error that names a path.
std::string PathMessage(std::string_view operation, std::string_view path, std::string_view reason) {
  return msg::Sprintf("%s %s: %s", operation, path, reason);
}

}  // namespace

base::Error SystemError(std::string_view operation, std::string_view path, int errorNumber) {
  return base::Error(PathMessage(operation, path, ErrorText(errorNumber)),
                     std::make_shared<SystemFailure>(path, errorNumber));
}

base::Error PathError(std::string_view operation, std::string_view path, std::string_view reason) {
  return base::Error(PathMessage(operation, path, reason), std::make_shared<base::PathDetail>(std::string(path)));
}

int ErrorNumber(const base::Error& error) {
  const SystemFailure* failure = error.As<SystemFailure>();
  return failure != nullptr ? failure->Number : 0;
}

std::string Join(std::string_view folder, std::string_view relative) {
  std::string joined(folder);
  if (relative.empty()) return joined;
  if (!joined.empty() && joined.back() != '/') joined.push_back('/');
  joined.append(relative);
  return joined;
}

base::Status WalkTree(const std::string& root, const Visitor& visit) {
  return VisitListed(ListEveryFolder(root), 0, visit);
}

base::Result<EntryType> TypeOf(const std::string& path, Links links) {
  struct stat status;
  if (links == Links::kFollow ? ::stat(path.c_str(), &status) != 0 : ::lstat(path.c_str(), &status) != 0) {
    return SystemError(links == Links::kFollow ? "stat" : "lstat", path, errno);
  }
  return TypeOfMode(status.st_mode);
}

base::Result<LocalFile> ReadLocalFile(const std::string& root, std::string_view relative, size_t limit) {
  std::vector<std::string_view> parts = SplitSlashes(relative);
  if (parts.empty()) return ReadNamedFile(root, limit);
  Descriptor folder(::open(root.c_str(), kFolderFlags));
  if (!folder.valid()) return SystemError("open", root, errno);

  const std::string path = Join(root, relative);
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    std::string part(parts[i]);
    Descriptor next(::openat(folder.get(), part.c_str(), kFolderFlags | O_NOFOLLOW));
    if (!next.valid()) {
      if (errno == ENOENT || errno == ENOTDIR) return LocalFile{LocalFile::State::kMissing, {}};
      if (errno == ELOOP) return LocalFile{LocalFile::State::kNotRegular, {}};
      return SystemError("open", path, errno);
    }
    folder = std::move(next);
  }

  const std::string name(parts.back());
  struct stat status;
  if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return LocalFile{LocalFile::State::kMissing, {}};
    return SystemError("lstat", path, errno);
  }
  if (!S_ISREG(status.st_mode)) return LocalFile{LocalFile::State::kNotRegular, {}};

  // The entry may have been swapped since the check: O_NOFOLLOW and O_NONBLOCK keep
  // that from following a link or waiting on a FIFO, and fstat sees what was opened.
  Descriptor file(::openat(folder.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) {
    if (errno == ENOENT) return LocalFile{LocalFile::State::kMissing, {}};
    if (errno == ELOOP || errno == ENXIO) return LocalFile{LocalFile::State::kNotRegular, {}};
    return SystemError("open", path, errno);
  }
  if (::fstat(file.get(), &status) != 0) return SystemError("stat", path, errno);
  if (!S_ISREG(status.st_mode)) return LocalFile{LocalFile::State::kNotRegular, {}};

  return ReadToEnd(file.get(), path, status.st_size, limit);
}

std::string RealPath(const std::string& path) {
  std::unique_ptr<char, void (*)(void*)> resolved(::realpath(path.c_str(), nullptr), std::free);
  return resolved ? std::string(resolved.get()) : std::string();
}

base::Status RemoveTree(const std::string& path) {
  struct stat status;
  if (::lstat(path.c_str(), &status) != 0) {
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
  if (::rmdir(path.c_str()) != 0 && errno != ENOENT) return SystemError("rmdir", path, errno);
  return base::Status::Ok();
}

}  // namespace fs
