#include "docgen/write.h"

#include <cerrno>
#include <optional>
#include <unordered_map>

#include "fs/folder.h"
#include "msg/format.h"

namespace docgen {

namespace {

// Whether real path `inner` is `outer` or lies below it.
bool Within(const std::string& inner, const std::string& outer) {
  if (inner.empty() || outer.empty()) return false;
  if (outer == "/") return true;
  return inner.compare(0, outer.size(), outer) == 0 && (inner.size() == outer.size() || inner[outer.size()] == '/');
}

// The output folder opened, after it was created when missing; whether it was missing.
struct OpenedOutput {
  fs::Descriptor Folder;
  bool Created;
};

base::Result<OpenedOutput> OpenOrCreate(const std::string& output, fs::FileSystem& files) {
  base::Result<fs::Descriptor> folder = files.OpenFolder(output);
  if (folder.ok()) return OpenedOutput{std::move(*folder), false};
  if (fs::ErrorNumber(folder.error()) != ENOENT) return folder.error();
  if (base::Status made = files.MakeFolders(output); !made.ok()) return made.error();
  folder = files.OpenFolder(output);
  if (!folder.ok()) return folder.error();
  return OpenedOutput{std::move(*folder), true};
}

}  // namespace

base::Status Write(const std::vector<Page>& pages, const std::string& output, bool force, fs::FileSystem& files) {
  // An empty path would put the pages into the current folder, which nobody named.
  if (output.empty()) return msg::Errorf("invalid output directory %q: the path is empty", output);

  base::Result<OpenedOutput> opened = OpenOrCreate(output, files);
  if (!opened.ok()) return opened.error();
  const int folder = opened->Folder.get();
  if (!opened->Created) {
    auto entries = files.ListEntries(folder, output);
    if (!entries.ok()) return entries.error();
    if (!entries->empty()) {
      if (!force) return msg::Errorf("output directory %q is not empty; use --force to clear it first", output);
      if (base::Status cleared = files.RemoveContents(folder, output); !cleared.ok()) return cleared;
    }
  }

  fs::TreeWriter writer(files, folder, output);
  for (const Page& page : pages) {
    if (base::Status written = writer.Write(msg::EscapeControls(page.Path), msg::EscapeControls(page.Content));
        !written.ok()) {
      return written;
    }
  }
  return base::Status::Ok();
}

base::Status RefuseClearing(const std::string& output, const ClearingPlaces& places) {
  const std::string& root = places.Output;
  if (root.empty()) return base::Status::Ok();
  auto refuse = [&](std::string_view why) {
    return msg::Errorf("output directory %q %s; refusing to clear it", output, why);
  };
  if (root == "/") return refuse("is the file-system root");
  for (const ModelFilePlace& file : places.ModelFiles) {
    if (Within(file.Entry, root) || Within(file.Content, root)) {
      return refuse(msg::Sprintf("holds the model file %q", file.Path));
    }
  }
  if (places.Current == root) return refuse("is the current directory");
  if (Within(places.Current, root)) return refuse("holds the current directory");
  if (places.Home == root) return refuse("is the home directory");
  if (Within(places.Home, root)) return refuse("holds the home directory");
  return base::Status::Ok();
}

ClearingPlaces PlacesOf(const std::string& output, const std::vector<std::string>& modelFiles,
                        const base::EnvLookup& lookupEnv, fs::FileSystem& files) {
  ClearingPlaces places;
  if (output.empty()) return places;
  places.Output = files.RealPath(output);
  places.Current = files.RealPath(".");
  if (std::optional<std::string> home = lookupEnv("HOME"); home && !home->empty()) places.Home = files.RealPath(*home);
  std::unordered_map<std::string, std::string> realFolders;  // a model's files share few folders
  for (const std::string& file : modelFiles) {
    size_t slash = file.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    auto [known, added] = realFolders.try_emplace(folder);
    if (added) known->second = files.RealPath(folder);
    std::string entry = known->second;
    if (!entry.empty()) entry = fs::Join(entry, file.substr(slash == std::string::npos ? 0 : slash + 1));
    places.ModelFiles.push_back({file, std::move(entry), files.RealPath(file)});
  }
  return places;
}

}  // namespace docgen
