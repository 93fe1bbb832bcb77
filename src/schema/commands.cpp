#include "schema/commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <set>

#include "msg/format.h"
#include "schema/disk.h"
#include "schema/schema.h"

namespace schema {

namespace {

enum class Presence { Missing, Folder, NotFolder };

// What the schemas entry is. A link to a folder is the folder, as the user would
// expect; a dangling link is something that exists and is no folder.
base::Result<Presence> PresenceOf(const std::string& folder) {
  struct stat status;
  if (::lstat(folder.c_str(), &status) != 0) {
    if (errno == ENOENT) return Presence::Missing;
    return disk::SystemError("lstat", folder, errno);
  }
  if (S_ISLNK(status.st_mode) && ::stat(folder.c_str(), &status) != 0) return Presence::NotFolder;
  return S_ISDIR(status.st_mode) ? Presence::Folder : Presence::NotFolder;
}

// Checks one local schema against its built-in copy. Returns whether it differs;
// fails when its revision is invalid or newer than the built-in one.
base::Result<bool> LocalSchemaDiffers(const std::string& folder, const File& builtin) {
  auto local = disk::ReadLocalFile(folder, builtin.Path);
  if (!local.ok()) return local.error();
  // Nothing to read a revision from: a missing file, or a link or FIFO in its place.
  if (local->state != disk::LocalFile::State::Read) return true;
  bool differs = local->bytes != builtin.Bytes;

  auto local_revision = Revision(local->bytes);
  if (!local_revision.ok()) return msg::Errorf("local %q: %w", builtin.Path, local_revision.error());
  auto builtin_revision = Revision(builtin.Bytes);
  if (!builtin_revision.ok()) return builtin_revision.error();
  auto order = CompareRevisions(*local_revision, *builtin_revision);
  if (!order.ok()) return order.error();
  if (*order > 0) {
    return msg::Errorf(
        "local schema %q has revision %s, which is newer than this binary's %s; install a newer dorv to update",
        builtin.Path, *local_revision, *builtin_revision);
  }
  return differs;
}

}  // namespace

base::Result<std::string> WorkingFolder() {
  char* path = ::getcwd(nullptr, 0);
  if (path == nullptr) return base::Error("getwd: " + disk::ErrorText(errno));
  std::string folder(path);
  std::free(path);
  return folder;
}

std::string SchemasFolder(const std::string& workdir) { return disk::Join(workdir, "schemas"); }

base::Status AddSchema(const std::string& workdir) {
  const std::string folder = SchemasFolder(workdir);
  auto presence = PresenceOf(folder);
  if (!presence.ok()) return presence.error();
  if (*presence == Presence::Missing) return Write(folder);
  if (*presence == Presence::Folder) return msg::Errorf("%q already exists; run update-schema to refresh it", folder);
  return msg::Errorf("%q exists but is not a directory", folder);
}

base::Status UpdateSchema(const std::string& workdir, base::Writer& out) {
  const std::string folder = SchemasFolder(workdir);
  auto presence = PresenceOf(folder);
  if (!presence.ok()) return presence.error();
  if (*presence == Presence::Missing) return msg::Errorf("%q does not exist; run add-schema to create it", folder);
  if (*presence == Presence::NotFolder) return msg::Errorf("%q exists but is not a directory", folder);

  auto needed = PlanUpdate(folder);
  if (!needed.ok()) return needed.error();
  if (!*needed) return out.Write("schemas/ is up to date - nothing to update.\n");

  // A link named schemas is removed as a link; the folder it points to stays.
  if (base::Status removed = disk::RemoveTree(folder); !removed.ok()) return removed;
  return Write(folder);
}

base::Result<bool> PlanUpdate(const std::string& folder) {
  bool needed = false;
  std::set<std::string> builtin_paths;
  for (const File& file : Files()) {
    builtin_paths.insert(file.Path);
    auto differs = LocalSchemaDiffers(folder, file);
    if (!differs.ok()) return differs.error();
    needed = needed || *differs;
  }
  base::Status walked = disk::WalkTree(folder, [&](const std::string& relative, disk::EntryType type) {
    if (type != disk::EntryType::Folder && !builtin_paths.contains(relative)) needed = true;
    return base::Status::Ok();
  });
  if (!walked.ok()) return walked.error();
  return needed;
}

}  // namespace schema
