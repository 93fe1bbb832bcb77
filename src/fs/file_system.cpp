/*
 * RealDisk forwards every FileSystem operation unchanged to the fs free function of the same name,
 * and Disk() hands out one shared instance of it. The two helpers take any FileSystem, so they
 * behave the same on the real disk or on one a test supplies. ReplaceFile writes the bytes to a
 * freshly named file beside the target, renames it over the target, and removes that file when a
 * later step fails.
 */
#include "fs/file_system.h"

#include <cerrno>

#include "fs/folder.h"

namespace fs {

namespace {

class RealDisk final : public FileSystem {
 public:
  // Each fs:: qualifier is needed: unqualified, the name would find this member first and call
  // itself.
  base::Result<EntryType> TypeOf(const std::string& path, Links links) override { return fs::TypeOf(path, links); }
  base::Status Walk(const std::string& root, const Visitor& visit) override { return WalkTree(root, visit); }
  base::Result<LocalFile> Read(const std::string& root, std::string_view relative, size_t limit) override {
    return ReadLocalFile(root, relative, limit);
  }
  std::string RealPath(const std::string& path) override { return fs::RealPath(path); }

  base::Result<Descriptor> OpenFolder(const std::string& path) override { return fs::OpenFolder(path); }
  base::Result<std::vector<FolderEntry>> ListEntries(int folder, const std::string& path) override {
    return fs::ListEntries(folder, path);
  }
  base::Status RemoveContents(int folder, const std::string& path) override { return fs::RemoveContents(folder, path); }
  base::Result<Subfolder> OpenSubfolder(int parent, const std::string& name, const std::string& path,
                                        Missing missing) override {
    return fs::OpenSubfolder(parent, name, path, missing);
  }
  base::Status WriteFileAt(int folder, const std::string& name, const std::string& path, std::string_view bytes,
                           mode_t mode, Existing existing, bool* opened) override {
    return fs::WriteFileAt(folder, name, path, bytes, mode, existing, opened);
  }
  base::Status RemoveAt(int folder, const std::string& name, const std::string& path, EntryType type) override {
    return fs::RemoveAt(folder, name, path, type);
  }

  base::Status MakeFolders(const std::string& path) override { return fs::MakeFolders(path); }
  base::Result<std::string> MakeTemporaryFolder(const std::string& prefix) override {
    return fs::MakeTemporaryFolder(prefix);
  }
  base::Status Rename(const std::string& from, const std::string& to) override { return fs::Rename(from, to); }
  base::Status RemoveTree(const std::string& path) override { return fs::RemoveTree(path); }
};

}  // namespace

FileSystem& Disk() {
  static RealDisk disk;
  return disk;
}

base::Status RequireRegularOrMissing(FileSystem& files, const std::string& path) {
  base::Result<EntryType> type = files.TypeOf(path, Links::kNoFollow);
  // Every lookup failure passes here, as for a missing entry or one below a missing folder.
  if (!type.ok()) return base::Status::Ok();
  switch (*type) {
    case EntryType::kRegularFile: return base::Status::Ok();
    // The entry is looked at without following it, so a link reports ELOOP, as an O_NOFOLLOW open
    // of it would.
    case EntryType::kLink: return SystemError("open", path, ELOOP);
    case EntryType::kFolder: return SystemError("open", path, EISDIR);
    case EntryType::kOther: break;
  }
  return PathError("open", path, "not a regular file");
}

base::Status ReplaceFile(FileSystem& files, const std::string& root, std::string_view relative, std::string_view bytes,
                         mode_t mode) {
  base::Result<Descriptor> folder = files.OpenFolder(root);
  if (!folder.ok()) return folder.error();
  TreeWriter writer(files, folder->get(), root);
  // A name some other writer holds is never removed: only a file this call created is.
  std::string temporary;
  base::Status created;
  // Only a name collision (EEXIST from the refusing write) draws a new name; success or any other
  // error ends the loop.
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryName(std::string(relative) + ".tmp.");
    created = writer.Write(temporary, bytes, mode, Existing::kRefuse);
    if (created.ok() || ErrorNumber(created.error()) != EEXIST) break;
  }
  // After 100 collisions nothing of this call's stands at the name, so nothing is removed.
  if (!created.ok() && ErrorNumber(created.error()) == EEXIST) return created;
  const std::string temporaryPath = Join(root, temporary);
  if (!created.ok()) {
    (void)files.RemoveTree(temporaryPath);
    return created;
  }
  // Rename replaces the target entry in one step, a link there as the link, so readers never see a
  // partial file.
  if (base::Status renamed = files.Rename(temporaryPath, Join(root, relative)); !renamed.ok()) {
    (void)files.RemoveTree(temporaryPath);
    return renamed;
  }
  return base::Status::Ok();
}

}  // namespace fs
