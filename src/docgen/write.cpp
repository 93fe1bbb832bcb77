#include "docgen/write.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <unordered_map>

#include "msg/format.h"
#include "schema/disk.h"

namespace docgen {

namespace {

// The names of the folder's entries (without "." and ".."), in byte order; a
// folder that does not exist has none.
base::Result<std::vector<std::string>> EntryNames(const std::string& folder) {
  std::unique_ptr<DIR, int (*)(DIR*)> stream(::opendir(folder.c_str()), ::closedir);
  if (!stream) {
    if (errno == ENOENT) return std::vector<std::string>{};
    return schema::disk::SystemError("open", folder, errno);
  }
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(stream.get());
    if (entry == nullptr) break;
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  if (errno != 0) return schema::disk::SystemError("readdirent", folder, errno);
  std::sort(names.begin(), names.end());
  return names;
}

// The path with every link, "." and ".." resolved; nullopt when it cannot be resolved.
std::optional<std::string> RealPath(const std::string& path) {
  std::unique_ptr<char, void (*)(void*)> resolved(::realpath(path.c_str(), nullptr), std::free);
  if (!resolved) return std::nullopt;
  return std::string(resolved.get());
}

}  // namespace

base::Status Write(const std::vector<Page>& pages, const std::string& output, bool force) {
  // An empty path would put the pages into the current folder, which nobody named.
  if (output.empty()) return msg::Errorf("invalid output directory %q: the path is empty", output);

  base::Result<std::vector<std::string>> entries = EntryNames(output);
  if (!entries.ok()) return entries.error();
  if (!entries->empty()) {
    if (!force) return msg::Errorf("output directory %q is not empty; use --force to clear it first", output);
    for (const std::string& name : *entries) {
      if (base::Status removed = schema::disk::RemoveTree(schema::disk::Join(output, name)); !removed.ok()) {
        return removed;
      }
    }
  }

  if (base::Status made = schema::disk::MakeFolders(output); !made.ok()) return made;
  for (const Page& page : pages) {
    if (base::Status written = schema::disk::WriteLocalFile(output, page.Path, page.Content); !written.ok()) {
      return written;
    }
  }
  return base::Status::Ok();
}

base::Status SparesModelFiles(const std::string& output, const std::vector<std::string>& modelFiles) {
  if (output.empty()) return base::Status::Ok();
  std::optional<std::string> root = RealPath(output);
  if (!root) return base::Status::Ok();

  // Folders are compared resolved, so links and "." or ".." in either path do not hide one inside the other.
  auto inside = [&](const std::string& folder) {
    return *root == "/" || folder == *root ||
           (folder.size() > root->size() && folder.compare(0, root->size(), *root) == 0 && folder[root->size()] == '/');
  };
  std::unordered_map<std::string, bool> insideByFolder;
  for (const std::string& file : modelFiles) {
    size_t slash = file.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    auto [known, added] = insideByFolder.try_emplace(folder, false);
    if (added) {
      std::optional<std::string> resolved = RealPath(folder);
      known->second = resolved && inside(*resolved);
    }
    if (known->second) {
      return msg::Errorf("output directory %q holds the model file %q; refusing to clear it", output, file);
    }
  }
  return base::Status::Ok();
}

}  // namespace docgen
