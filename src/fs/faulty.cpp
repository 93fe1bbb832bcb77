/*
 * Passes each call to Disk() unless Fault, consulted first under the mutex, returns an errno, in
 * which case the call fails with an error shaped like the real one. Fault counts every call per
 * operation and every disk change, then picks a failure from three sources: a path fault, the nth
 * call of one operation, or the nth change. When LimitSpace has been called, writes also go
 * through WriteWithinSpace, which takes room from a shared counter. RemoveAt and truncating writes
 * give room back through GiveBack.
 */
#include "fs/faulty.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace fs {

namespace {

// The size of the regular file `name` of an open folder; 0 when there is none.
int64_t RegularFileSize(int folder, const std::string& name) {
  // Links are not followed, so a link, folder or missing entry counts as 0 bytes and frees no
  // room.
  struct stat status;
  if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)) return 0;
  return status.st_size;
}

// OpenSubfolder counts as a change whatever its Missing mode, since it may create the folder.
bool ChangesTheDisk(FaultyFileSystem::Operation operation) {
  using Operation = FaultyFileSystem::Operation;
  switch (operation) {
    case Operation::kTypeOf:
    case Operation::kWalk:
    case Operation::kRead:
    case Operation::kRealPath:
    case Operation::kOpenFolder:
    case Operation::kListEntries: return false;
    case Operation::kRemoveContents:
    case Operation::kOpenSubfolder:
    case Operation::kWriteFileAt:
    case Operation::kMakeFolders:
    case Operation::kMakeTemporaryFolder:
    case Operation::kRename:
    case Operation::kRemoveTree:
    case Operation::kRemoveAt: return true;
  }
  // Reached only for a value outside the enum, which is then counted as a change.
  return true;
}

}  // namespace

// Replaces any earlier FailOn or FailChange choice but resets neither the counters nor failed_, so
// `nth` is compared with every call already made; 0 chooses nothing.
void FaultyFileSystem::FailOn(Operation operation, int nth, int errorNumber) {
  std::lock_guard lock(guard_);
  operation_ = operation;
  nth_ = nth;
  errorNumber_ = errorNumber;
}

// An empty operation_ makes Fault compare the running count of changes instead of one operation's
// calls.
void FaultyFileSystem::FailChange(int nth, int errorNumber) {
  std::lock_guard lock(guard_);
  operation_.reset();
  nth_ = nth;
  errorNumber_ = errorNumber;
}

void FaultyFileSystem::FailOnPath(Operation operation, std::string path, int errorNumber) {
  std::lock_guard lock(guard_);
  pathFaults_.push_back({operation, std::move(path), errorNumber});
}

void FaultyFileSystem::LimitSpace(size_t bytes) {
  std::lock_guard lock(guard_);
  room_ = static_cast<int64_t>(bytes);
}

size_t FaultyFileSystem::SpaceLeft() const {
  std::lock_guard lock(guard_);
  return room_ ? static_cast<size_t>(std::max<int64_t>(*room_, 0)) : 0;
}

bool FaultyFileSystem::Failed() const {
  std::lock_guard lock(guard_);
  return failed_;
}

int FaultyFileSystem::Fault(Operation operation, std::string_view path) {
  std::lock_guard lock(guard_);
  // Indexed by the enum value; calls that then fail by path are counted too.
  const int call = ++calls_[static_cast<size_t>(operation)];
  const bool change = ChangesTheDisk(operation);
  if (change) ++changes_;
  // Path faults come before the failed_ check, so they fail on every matching call, even after
  // another failure.
  for (const PathFault& fault : pathFaults_) {
    if (fault.Call == operation && fault.Path == path) {
      failed_ = true;
      return fault.ErrorNumber;
    }
  }
  // Only one counted failure happens. Once failed_ is set, which running out of room also does,
  // FailOn and FailChange fail nothing more. For example, after FailChange(3, EIO), the calls
  // TypeOf, WriteFileAt, MakeFolders and Rename give changes 1, 2 and 3, so Rename fails.
  if (failed_ || nth_ == 0) return 0;
  const bool chosen = operation_ ? *operation_ == operation && call == nth_ : change && changes_ == nth_;
  if (!chosen) return 0;
  failed_ = true;
  return errorNumber_;
}

base::Result<EntryType> FaultyFileSystem::TypeOf(const std::string& path, Links links) {
  if (int error = Fault(Operation::kTypeOf, path))
    return SystemError(links == Links::kFollow ? "stat" : "lstat", path, error);
  return Disk().TypeOf(path, links);
}

base::Status FaultyFileSystem::Walk(const std::string& root, const Visitor& visit) {
  if (int error = Fault(Operation::kWalk, root)) return SystemError("open", root, error);
  // Each folder is faulted after its visit, with its joined path, so a failing folder below the
  // root is still visited before it ends the walk.
  return Disk().Walk(root, [&](const std::string& relative, EntryType type) -> base::Status {
    if (base::Status visited = visit(relative, type); !visited.ok()) return visited;
    if (type != EntryType::kFolder) return base::Status::Ok();
    const std::string folder = Join(root, relative);
    if (int error = Fault(Operation::kWalk, folder)) return SystemError("open", folder, error);
    return base::Status::Ok();
  });
}

base::Result<LocalFile> FaultyFileSystem::Read(const std::string& root, std::string_view relative, size_t limit) {
  const std::string path = Join(root, relative);
  if (int error = Fault(Operation::kRead, path)) return SystemError("read", path, error);
  return Disk().Read(root, relative, limit);
}

std::string FaultyFileSystem::RealPath(const std::string& path) {
  // Fails as an unresolvable path does: an empty string, not an error.
  if (Fault(Operation::kRealPath, path) != 0) return "";
  return Disk().RealPath(path);
}

base::Result<Descriptor> FaultyFileSystem::OpenFolder(const std::string& path) {
  if (int error = Fault(Operation::kOpenFolder, path)) return SystemError("open", path, error);
  return Disk().OpenFolder(path);
}

base::Result<std::vector<FolderEntry>> FaultyFileSystem::ListEntries(int folder, const std::string& path) {
  if (int error = Fault(Operation::kListEntries, path)) return SystemError("open", path, error);
  return Disk().ListEntries(folder, path);
}

base::Status FaultyFileSystem::RemoveContents(int folder, const std::string& path) {
  if (int error = Fault(Operation::kRemoveContents, path)) return SystemError("unlinkat", path, error);
  return Disk().RemoveContents(folder, path);
}

base::Result<Subfolder> FaultyFileSystem::OpenSubfolder(int parent, const std::string& name, const std::string& path,
                                                        Missing missing) {
  if (int error = Fault(Operation::kOpenSubfolder, path)) return SystemError("mkdir", path, error);
  return Disk().OpenSubfolder(parent, name, path, missing);
}

base::Status FaultyFileSystem::WriteFileAt(int folder, const std::string& name, const std::string& path,
                                           std::string_view bytes, mode_t mode, Existing existing, bool* opened) {
  // The half write's own result is dropped; the caller sees the chosen errno whatever the half
  // did.
  if (int error = Fault(Operation::kWriteFileAt, path)) {
    // The half it writes takes its room as any write does, so that removing the
    // file gives back no more than it took.
    (void)WriteWithinSpace(folder, name, path, bytes.substr(0, bytes.size() / 2), mode, existing, opened);
    return SystemError("write", path, error);
  }
  return WriteWithinSpace(folder, name, path, bytes, mode, existing, opened);
}

base::Status FaultyFileSystem::WriteWithinSpace(int folder, const std::string& name, const std::string& path,
                                                std::string_view bytes, mode_t mode, Existing existing, bool* opened) {
  // The lock is dropped before the disk call, so the unlimited case takes no room.
  bool limited = false;
  {
    std::lock_guard lock(guard_);
    limited = room_.has_value();
  }
  if (!limited) return Disk().WriteFileAt(folder, name, path, bytes, mode, existing, opened);
  // The file a truncating write replaces gives its room back once it is truncated.
  const int64_t replaced = existing == Existing::kTruncate ? RegularFileSize(folder, name) : 0;
  size_t taken = 0;
  {
    std::lock_guard lock(guard_);
    *room_ += replaced;
    // With 10 bytes of room, a replaced file of 4 and 20 bytes to write: room becomes 14, taken is
    // 14 and room is 0, so 14 bytes are written and ENOSPC follows.
    taken = static_cast<size_t>(std::clamp<int64_t>(*room_, 0, static_cast<int64_t>(bytes.size())));
    *room_ -= static_cast<int64_t>(taken);
  }
  base::Status written = Disk().WriteFileAt(folder, name, path, bytes.substr(0, taken), mode, existing, opened);
  if (!written.ok()) {
    // Undoes both steps above, returning the room to its value before this write.
    GiveBack(static_cast<int64_t>(taken) - replaced);  // nothing was truncated or written
    return written;
  }
  // Otherwise the cut file stays on disk with `taken` bytes, and the shortfall counts as a
  // failure.
  if (taken == bytes.size()) return base::Status::Ok();
  std::lock_guard lock(guard_);
  failed_ = true;
  return SystemError("write", path, ENOSPC);
}

base::Status FaultyFileSystem::RemoveAt(int folder, const std::string& name, const std::string& path, EntryType type) {
  if (int error = Fault(Operation::kRemoveAt, path)) return SystemError("unlink", path, error);
  // Read before the removal because afterwards there is no file to measure; room comes back only
  // if the removal succeeds.
  const int64_t size = type == EntryType::kFolder ? 0 : RegularFileSize(folder, name);
  base::Status removed = Disk().RemoveAt(folder, name, path, type);
  if (removed.ok()) GiveBack(size);
  return removed;
}

void FaultyFileSystem::GiveBack(int64_t bytes) {
  std::lock_guard lock(guard_);
  if (room_) *room_ += bytes;
}

base::Status FaultyFileSystem::MakeFolders(const std::string& path) {
  if (int error = Fault(Operation::kMakeFolders, path)) return SystemError("mkdir", path, error);
  return Disk().MakeFolders(path);
}

base::Result<std::string> FaultyFileSystem::MakeTemporaryFolder(const std::string& prefix) {
  if (int error = Fault(Operation::kMakeTemporaryFolder, prefix)) return SystemError("mkdir", prefix, error);
  return Disk().MakeTemporaryFolder(prefix);
}

base::Status FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  // Faults are keyed on `from` alone, while the error names both paths.
  if (int error = Fault(Operation::kRename, from)) return SystemError("rename", from + " " + to, error);
  return Disk().Rename(from, to);
}

base::Status FaultyFileSystem::RemoveTree(const std::string& path) {
  if (int error = Fault(Operation::kRemoveTree, path)) return SystemError("unlink", path, error);
  return Disk().RemoveTree(path);
}

}  // namespace fs
