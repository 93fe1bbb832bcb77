#include "schema/commands.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <set>

#include "fs/disk.h"
#include "msg/format.h"
#include "schema/schema.h"

namespace schema {

namespace {

enum class Presence { kMissing, kFolder, kNotFolder };

// What the schemas entry is. A link to a folder is the folder, as the user would
// expect; a dangling link is something that exists and is no folder.
base::Result<Presence> PresenceOf(const std::string& folder, fs::FileSystem& files) {
  base::Result<fs::EntryType> entry = files.TypeOf(folder, fs::Links::kNoFollow);
  if (!entry.ok()) {
    if (fs::ErrorNumber(entry.error()) == ENOENT) return Presence::kMissing;
    return entry.error();
  }
  if (*entry == fs::EntryType::kLink) entry = files.TypeOf(folder, fs::Links::kFollow);
  return entry.ok() && *entry == fs::EntryType::kFolder ? Presence::kFolder : Presence::kNotFolder;
}

// Checks one local schema against its built-in copy. Returns whether it differs;
// fails when its revision is invalid or newer than the built-in one.
base::Result<bool> LocalSchemaDiffers(const std::string& folder, const File& builtin, fs::FileSystem& files) {
  auto local = files.Read(folder, builtin.Path, fs::kWholeFile);
  if (!local.ok()) return local.error();
  // Nothing to read a revision from: a missing file, or a link or FIFO in its place.
  if (local->State != fs::LocalFile::State::kRead) return true;
  bool differs = local->Bytes != builtin.Bytes;

  auto localRevision = Revision(local->Bytes);
  if (!localRevision.ok()) return msg::Errorf("local %q: %w", builtin.Path, localRevision.error());
  auto builtinRevision = Revision(builtin.Bytes);
  if (!builtinRevision.ok()) return builtinRevision.error();
  auto order = CompareRevisions(*localRevision, *builtinRevision);
  if (!order.ok()) return order.error();
  if (*order > 0) {
    return msg::Errorf(
        "local schema %q has revision %s, which is newer than this binary's %s; install a newer dorv to update",
        builtin.Path, *localRevision, *builtinRevision);
  }
  return differs;
}

// The set written into a new hidden folder of `workdir`, beside schemas; on
// failure nothing of it is left.
base::Result<std::string> BuildBeside(const std::string& workdir, fs::FileSystem& files) {
  auto built = files.MakeTemporaryFolder(fs::Join(workdir, ".schemas.new-"));
  if (!built.ok()) return built.error();
  if (base::Status written = Write(*built, files); !written.ok()) {
    (void)files.RemoveTree(*built);
    return written.error();
  }
  return built;
}

// Puts the new set at `folder` in place of the old one. The old entry (a folder,
// or a link, which is moved as a link) is first moved into a hidden folder beside
// it and removed only after the new set stands at its place; any failure before
// that moves it back and removes the new set.
base::Status SwapIn(const std::string& workdir, const std::string& folder, const std::string& built,
                    fs::FileSystem& files) {
  auto aside = files.MakeTemporaryFolder(fs::Join(workdir, ".schemas.old-"));
  if (!aside.ok()) {
    (void)files.RemoveTree(built);
    return aside.error();
  }
  const std::string old = fs::Join(*aside, "schemas");
  if (base::Status moved = files.Rename(folder, old); !moved.ok()) {
    (void)files.RemoveTree(built);
    (void)files.RemoveTree(*aside);
    return moved;
  }
  if (base::Status placed = files.Rename(built, folder); !placed.ok()) {
    if (files.Rename(old, folder).ok()) (void)files.RemoveTree(*aside);
    (void)files.RemoveTree(built);
    return placed;
  }
  return files.RemoveTree(*aside);
}

}  // namespace

base::Result<std::string> WorkingFolder() {
  char* path = ::getcwd(nullptr, 0);
  if (path == nullptr) return base::Error("getwd: " + fs::ErrorText(errno));
  std::string folder(path);
  std::free(path);
  return folder;
}

std::string SchemasFolder(const std::string& workdir) { return fs::Join(workdir, "schemas"); }

base::Status AddSchema(const std::string& workdir, fs::FileSystem& files) {
  const std::string folder = SchemasFolder(workdir);
  auto presence = PresenceOf(folder, files);
  if (!presence.ok()) return presence.error();
  if (*presence == Presence::kMissing) {
    auto built = BuildBeside(workdir, files);
    if (!built.ok()) return built.error();
    if (base::Status placed = files.Rename(*built, folder); !placed.ok()) {
      (void)files.RemoveTree(*built);
      return placed;
    }
    return base::Status::Ok();
  }
  if (*presence == Presence::kFolder) return msg::Errorf("%q already exists; run update-schema to refresh it", folder);
  return msg::Errorf("%q exists but is not a directory", folder);
}

base::Status UpdateSchema(const std::string& workdir, base::Writer& out, fs::FileSystem& files) {
  const std::string folder = SchemasFolder(workdir);
  auto presence = PresenceOf(folder, files);
  if (!presence.ok()) return presence.error();
  if (*presence == Presence::kMissing) return msg::Errorf("%q does not exist; run add-schema to create it", folder);
  if (*presence == Presence::kNotFolder) return msg::Errorf("%q exists but is not a directory", folder);

  auto needed = PlanUpdate(folder, files);
  if (!needed.ok()) return needed.error();
  if (!*needed) return out.Write("schemas/ is up to date - nothing to update.\n");

  auto built = BuildBeside(workdir, files);
  if (!built.ok()) return built.error();
  // A link named schemas is replaced as a link; the folder it points to stays.
  return SwapIn(workdir, folder, *built, files);
}

base::Result<bool> PlanUpdate(const std::string& folder, fs::FileSystem& files) {
  bool needed = false;
  std::set<std::string> builtinPaths;
  for (const File& file : Files()) {
    builtinPaths.insert(file.Path);
    auto differs = LocalSchemaDiffers(folder, file, files);
    if (!differs.ok()) return differs.error();
    needed = needed || *differs;
  }
  base::Status walked = files.Walk(folder, [&](const std::string& relative, fs::EntryType type) {
    if (type != fs::EntryType::kFolder && !builtinPaths.contains(relative)) needed = true;
    return base::Status::Ok();
  });
  if (!walked.ok()) return walked.error();
  return needed;
}

}  // namespace schema
