#include "docgen/write.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include "base/workers.h"
#include "fs/folder.h"
#include "msg/format.h"
#include "tree/support.h"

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

// A run is at least this many pages: below that, opening a run's folders again
// costs more than sharing the pages out gains.
constexpr size_t kLeastPagesPerRun = 64;
// A few runs per worker, so that one that finishes early takes another.
constexpr size_t kRunsPerWorker = 4;

// Whether a slash path has neither an empty part nor "." nor "..".
bool IsCleanPath(std::string_view path) {
  for (size_t start = 0;;) {
    const size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

// Whether pages written in runs on several threads, in any order between the
// runs, leave what one writer taking them in order leaves: no page stands where
// another one needs a folder, no path names one file twice, and no part aliases
// another folder ("." and ".."). `paths` are the paths as written.
bool RunsAreIndependent(const std::vector<std::string>& paths) {
  // Pages as Build gives them: clean paths in increasing order, none the start
  // of the next. Every path between a page "f" and a page "f/..." would start
  // with "f", the next one too, so no page stands where another needs a folder.
  bool ordered = true;
  for (size_t i = 0; i < paths.size() && ordered; ++i) {
    ordered = IsCleanPath(paths[i]) && (i == 0 || (paths[i - 1] < paths[i] && !paths[i].starts_with(paths[i - 1])));
  }
  if (ordered) return true;

  std::vector<std::string> files;
  files.reserve(paths.size());
  for (const std::string& path : paths) {
    std::vector<std::string_view> parts = fs::SplitSlashes(path);
    if (std::any_of(parts.begin(), parts.end(), [](std::string_view part) { return part == "." || part == ".."; })) {
      return false;
    }
    files.push_back(tree::Join(parts, "/"));
  }
  absl::flat_hash_set<std::string_view> seen;
  absl::flat_hash_set<std::string_view> folders;
  for (const std::string& file : files) {
    if (!seen.insert(file).second) return false;
    // From the longest folder up: once one is known, so are those above it.
    for (size_t slash = file.rfind('/'); slash != std::string::npos && slash > 0; slash = file.rfind('/', slash - 1)) {
      if (!folders.insert(std::string_view(file).substr(0, slash)).second) break;
    }
  }
  return std::none_of(files.begin(), files.end(), [&](const std::string& file) { return folders.count(file) != 0; });
}

// How many writers may run at once when each holds up to `depth` folders and a
// file open: together they keep within half of the process's limit of open
// files, leaving the rest to everything else.
size_t WritersWithinFileLimit(size_t depth) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  return std::max<size_t>(1, static_cast<size_t>(limit.rlim_cur) / 2 / (depth + 1));
}

// Writes pages[from...] in order with one writer until the first failure, which
// it returns: the order Write promises.
base::Status WriteInOrder(const std::vector<Page>& pages, const std::vector<std::string>& paths, size_t from,
                          int folder, const std::string& output, fs::FileSystem& files) {
  fs::TreeWriter writer(files, folder, output);
  for (size_t i = from; i < pages.size(); ++i) {
    if (base::Status written = writer.Write(paths[i], msg::EscapeControls(pages[i].Content)); !written.ok()) {
      return written;
    }
  }
  return base::Status::Ok();
}

// What the runs of one write put into the output folder, so that what came
// after a failure can be taken back.
struct RunsCreated {
  RunsCreated(size_t pages, size_t runs) : Files(pages), Folders(runs) {}
  std::vector<uint8_t> Files;                     // per page: the run created its file
  std::vector<std::vector<std::string>> Folders;  // per run: the folders it created
};

// The folders, parts joined by "/", that hold the pages of `paths`.
absl::flat_hash_set<std::string> FoldersHolding(const std::vector<std::string>& paths, size_t count) {
  absl::flat_hash_set<std::string> folders;
  for (size_t i = 0; i < count; ++i) {
    std::vector<std::string_view> parts = fs::SplitSlashes(paths[i]);
    std::string folder;
    for (size_t part = 0; part + 1 < parts.size(); ++part) {
      if (part > 0) folder.push_back('/');
      folder.append(parts[part]);
      folders.insert(folder);
    }
  }
  return folders;
}

// Removes what the runs created for the pages from `from` on: their files, and
// the folders that no page before `from` lies in. Only what the runs created
// themselves is removed, so a folder that holds anything else stays; everything
// is reached below the open output folder, contents before their folder
// (descending byte order puts a path before every folder that is a start of
// it). The first removal that fails otherwise is returned.
base::Status TakeBack(const RunsCreated& created, const std::vector<std::string>& paths, size_t from, int folder,
                      const std::string& output, fs::FileSystem& files) {
  std::vector<std::pair<std::string, fs::EntryType>> entries;
  for (size_t i = from; i < paths.size(); ++i) {
    if (created.Files[i])
      entries.emplace_back(tree::Join(fs::SplitSlashes(paths[i]), "/"), fs::EntryType::kRegularFile);
  }
  const absl::flat_hash_set<std::string> kept = FoldersHolding(paths, from);
  for (const std::vector<std::string>& folders : created.Folders) {
    for (const std::string& made : folders) {
      if (kept.count(made) == 0) entries.emplace_back(made, fs::EntryType::kFolder);
    }
  }
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  fs::TreeWriter remover(files, folder, output);
  for (const auto& [path, type] : entries) {
    base::Status removed = remover.Remove(path, type);
    if (removed.ok() || (type == fs::EntryType::kFolder && fs::ErrorNumber(removed.error()) == ENOTEMPTY)) continue;
    return removed;
  }
  return base::Status::Ok();
}

// Writes the pages into the open output folder, leaving what one writer taking
// them in order leaves, also after a failure. The list is cut into runs of
// pages next to each other, each written in order by a task with a writer of
// its own, so a worker holds at most the folders of one page open; a folder two
// runs share is created by whichever comes first. Once a run fails, no later
// run starts or goes on, and every earlier one finishes, so the first page not
// written is the failed run's. Runs after it may have written pages, filled the
// disk or met failures of their own meanwhile: what the runs created for that
// page and the ones after it is taken back, and one writer goes on in order
// from that page, meeting the failure one writer meets, if any. Should taking
// back fail, its error is returned, as the folder then holds more than one
// writer would have left.
base::Status WritePages(const std::vector<Page>& pages, int folder, const std::string& output, fs::FileSystem& files) {
  // The paths as written decide the runs; they are escaped on the workers, a
  // stretch of pages each, which also find how deep the folders go.
  constexpr size_t kStretch = 1024;
  std::vector<std::string> paths(pages.size());
  std::vector<size_t> depths((pages.size() + kStretch - 1) / kStretch);  // the most slashes of a stretch's paths
  base::RunTasks(depths.size(), [&](size_t stretch) {
    for (size_t i = stretch * kStretch, end = std::min(pages.size(), i + kStretch); i < end; ++i) {
      paths[i] = msg::EscapeControls(pages[i].Path);
      depths[stretch] = std::max<size_t>(depths[stretch], std::count(paths[i].begin(), paths[i].end(), '/'));
    }
  });
  size_t runs = std::min(pages.size() / kLeastPagesPerRun, kRunsPerWorker * base::WorkerCount());
  if (runs > 1 && !RunsAreIndependent(paths)) runs = 1;
  if (runs <= 1) return WriteInOrder(pages, paths, 0, folder, output, files);

  RunsCreated created(pages.size(), runs);
  std::vector<size_t> unwritten(runs);  // per run: its first page not written whole
  std::atomic<size_t> firstFailed = runs;
  const size_t writers = WritersWithinFileLimit(*std::max_element(depths.begin(), depths.end()));
  base::RunTasks(
      runs,
      [&](size_t run) {
        size_t i = pages.size() * run / runs;
        const size_t end = pages.size() * (run + 1) / runs;
        unwritten[run] = end;
        if (firstFailed.load() < run) return;
        fs::TreeWriter writer(files, folder, output);
        fs::TreeWriter::NewEntries made;
        for (; i < end; ++i) {
          if (firstFailed.load() < run) return;  // what this run writes now would come after the failure
          base::Status written =
              writer.Write(paths[i], msg::EscapeControls(pages[i].Content), 0644, fs::Existing::kTruncate, &made);
          created.Files[i] = made.File;
          for (std::string& madeFolder : made.Folders) created.Folders[run].push_back(std::move(madeFolder));
          if (written.ok()) continue;
          unwritten[run] = i;
          base::LowerTo(firstFailed, run);
          return;
        }
      },
      writers);
  if (firstFailed.load() == runs) return base::Status::Ok();

  const size_t from = unwritten[firstFailed.load()];
  if (base::Status takenBack = TakeBack(created, paths, from, folder, output, files); !takenBack.ok()) {
    return takenBack;
  }
  return WriteInOrder(pages, paths, from, folder, output, files);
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

  return WritePages(pages, folder, output, files);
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
  absl::flat_hash_map<std::string, std::string> realFolders;  // a model's files share few folders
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
