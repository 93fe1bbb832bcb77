#include "docgen/write.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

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

base::Status KeepsModelFolder(const std::string& output, const std::string& modelDirectory) {
  struct stat target;
  if (output.empty() || ::stat(output.c_str(), &target) != 0 || !S_ISDIR(target.st_mode)) return base::Status::Ok();
  std::unique_ptr<char, void (*)(void*)> resolved(::realpath(modelDirectory.c_str(), nullptr), std::free);
  if (!resolved) return base::Status::Ok();

  // Climb from the model folder to the file-system root, comparing folder identities.
  std::string folder = resolved.get();
  for (;;) {
    struct stat status;
    if (::stat(folder.c_str(), &status) == 0 && status.st_dev == target.st_dev && status.st_ino == target.st_ino) {
      return msg::Errorf("output directory %q holds the model directory %q; refusing to clear it", output,
                         modelDirectory);
    }
    if (folder == "/") return base::Status::Ok();
    size_t slash = folder.find_last_of('/');
    folder = slash == 0 ? "/" : folder.substr(0, slash);
  }
}

}  // namespace docgen
