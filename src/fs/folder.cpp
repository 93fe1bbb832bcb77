/*
 * Each operation works on a name inside a folder that is already open and never follows a link
 * standing at that name. TreeWriter splits a relative path, opens or creates its folders through
 * FolderOf, then writes or removes the last part. It keeps the folders opened for the previous
 * file, so files written in path order reuse descriptors instead of reopening every level.
 */
#include "fs/folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace fs {

base::Result<Descriptor> OpenFolder(const std::string& path) {
  Descriptor folder(::open(path.c_str(), kFolderFlags));
  if (!folder.valid()) return SystemError("open", path, errno);
  return folder;
}

base::Result<Subfolder> OpenSubfolder(int parent, const std::string& name, const std::string& path, Missing missing) {
  bool created = false;
  if (missing == Missing::kCreate) {
    // Only a successful mkdirat counts as created; on EEXIST, whatever stands there is left to the
    // open below to check.
    created = ::mkdirat(parent, name.c_str(), 0755) == 0;
    if (!created && errno != EEXIST) return SystemError("mkdir", path, errno);
  }
  // O_NOFOLLOW: a link standing where the folder belongs is never entered.
  Descriptor folder(::openat(parent, name.c_str(), kFolderFlags | O_NOFOLLOW));
  if (!folder.valid()) return SystemError("open", path, errno);
  return Subfolder{std::move(folder), created};
}

base::Status RemoveAt(int folder, const std::string& name, const std::string& path, EntryType type) {
  const bool isFolder = type == EntryType::kFolder;
  // ENOENT counts as success, so removing twice, or removing what was never written, is fine;
  // AT_REMOVEDIR removes only an empty folder.
  if (::unlinkat(folder, name.c_str(), isFolder ? AT_REMOVEDIR : 0) != 0 && errno != ENOENT) {
    return SystemError(isFolder ? "rmdir" : "unlink", path, errno);
  }
  return base::Status::Ok();
}

base::Status WriteFileAt(int folder, const std::string& name, const std::string& path, std::string_view bytes,
                         mode_t mode, Existing existing, bool* opened) {
  // Any value but kTruncate opens exclusively, so an existing entry fails with EEXIST.
  const int replace = existing == Existing::kTruncate ? O_TRUNC : O_EXCL;
  Descriptor file(::openat(folder, name.c_str(),
                           O_WRONLY | O_CREAT | replace | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode));
  // This is set before the failure checks, so the caller learns of an open even when stat, the
  // write or close fails later.
  if (opened != nullptr) *opened = file.valid();
  if (!file.valid()) return SystemError("open", path, errno);
  struct stat status;
  if (::fstat(file.get(), &status) != 0) return SystemError("stat", path, errno);
  if (!S_ISREG(status.st_mode)) return PathError("open", path, "not a regular file");
  if (base::Status written = WriteAll(file.get(), path, bytes); !written.ok()) return written;
  // release hands the descriptor over so it is not closed twice, and a failing close is reported
  // rather than lost.
  if (::close(file.release()) != 0) return SystemError("close", path, errno);
  return base::Status::Ok();
}

base::Result<int> TreeWriter::FolderOf(const std::vector<std::string_view>& parts, Missing missing,
                                       std::vector<std::string>* created) {
  // Keeps the open folders the new path shares with the previous one: after a/b/x, the parts a, c
  // give same = 1, so a stays open and c is opened under it.
  size_t same = 0;
  while (same < open_.size() && same < parts.size() && open_[same].Name == parts[same]) ++same;
  open_.resize(same);
  std::string relative;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) relative.push_back('/');
    relative.append(parts[i]);
    if (i < same) continue;
    const std::string path = Join(rootPath_, relative);
    const int parent = open_.empty() ? root_ : open_.back().Folder.get();
    std::string name(parts[i]);
    base::Result<Subfolder> folder = files_.OpenSubfolder(parent, name, path, missing);
    if (!folder.ok()) return folder.error();
    if (created != nullptr && folder->Created) created->push_back(relative);
    open_.push_back({std::move(name), std::move(folder->Folder)});
  }
  return open_.empty() ? root_ : open_.back().Folder.get();
}

base::Status TreeWriter::Write(std::string_view relative, std::string_view bytes, mode_t mode, Existing existing,
                               NewEntries* created) {
  std::vector<std::string_view> parts = SplitSlashes(relative);
  const std::string path = Join(rootPath_, relative);
  if (parts.empty()) return SystemError("open", path, EISDIR);
  const std::string name(parts.back());
  parts.pop_back();
  if (created != nullptr) *created = {};
  base::Result<int> folder = FolderOf(parts, Missing::kCreate, created != nullptr ? &created->Folders : nullptr);
  if (!folder.ok()) return folder.error();
  if (created == nullptr) return files_.WriteFileAt(*folder, name, path, bytes, mode, existing, nullptr);
  // A file that a refusing open opened is one it created.
  base::Status fresh = files_.WriteFileAt(*folder, name, path, bytes, mode, Existing::kRefuse, &created->File);
  // Only an EEXIST under kTruncate falls through: File then stays false, and the second call
  // truncates the file that was there.
  if (existing == Existing::kRefuse || fresh.ok() || ErrorNumber(fresh.error()) != EEXIST) return fresh;
  return files_.WriteFileAt(*folder, name, path, bytes, mode, existing, nullptr);
}

base::Status TreeWriter::Remove(std::string_view relative, EntryType type) {
  std::vector<std::string_view> parts = SplitSlashes(relative);
  const std::string path = Join(rootPath_, relative);
  if (parts.empty()) return SystemError("unlink", path, EISDIR);
  const std::string name(parts.back());
  parts.pop_back();
  base::Result<int> folder = FolderOf(parts, Missing::kFail, nullptr);
  // A missing folder on the way means there is nothing to remove; any other error, such as a link
  // standing where a folder belongs, is returned.
  if (!folder.ok()) return ErrorNumber(folder.error()) == ENOENT ? base::Status::Ok() : base::Status(folder.error());
  return files_.RemoveAt(*folder, name, path, type);
}

}  // namespace fs
