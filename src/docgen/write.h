#pragma once
// Putting the pages into the output folder. Only the output folder is ever
// touched: entries inside it are removed as they are (a link is removed as a
// link, never followed), and no page is written through a link.

#include <string>
#include <vector>

#include "base/env.h"
#include "base/error.h"
#include "docgen/pages.h"
#include "fs/file_system.h"

namespace docgen {

// Prepares the output folder and writes the pages in order. A folder that does
// not exist counts as empty; one with any entry (hidden ones too) is refused
// unless `force` is on, which removes every entry first, in name order, and keeps
// the folder itself. The folder is opened once: clearing and writing work
// relative to it and to the folders opened below it, each created once. Folders
// are created with mode 0755, pages with mode 0644 (both less the umask). Control
// characters in a page's path and text are written escaped (msg::EscapeControls),
// so model text never reaches a terminal that shows a page. The pages are written
// on the workers, yet what a failed write leaves is what one writer taking them
// in order leaves: the failure returned is the first page's in that order that
// could not be written, the pages before it stay whole, and nothing after it is
// left. What was removed before it stays. `files` is the disk written to.
base::Status Write(const std::vector<Page>& pages, const std::string& output, bool force,
                   fs::FileSystem& files = fs::Disk());

// A model file as clearing sees it: the path it was read from and the real paths
// of its entry (its folder resolved, then its name) and of what it is (the file
// itself resolved, through a link). A real path that cannot be found is empty.
struct ModelFilePlace {
  std::string Path;
  std::string Entry;
  std::string Content;
};

// The real paths (links, "." and ".." resolved) that decide whether clearing the
// output folder is safe; an empty one is unknown and spares nothing.
struct ClearingPlaces {
  std::string Output;
  std::string Current;
  std::string Home;
  std::vector<ModelFilePlace> ModelFiles;
};

// Whether --force may clear the output folder: it fails, naming `output` as given
// and the first reason in this order, when the resolved output folder is the
// file-system root, holds a model file (its entry or what it resolves to), or is
// or holds the current folder or the home folder. An unknown output folder (a
// missing one) holds nothing.
base::Status RefuseClearing(const std::string& output, const ClearingPlaces& places);

// The places of `output`, the process's current folder, the home folder ("HOME"
// of `lookupEnv`; unset or empty, it is unknown) and the model files, resolved
// on `files`.
ClearingPlaces PlacesOf(const std::string& output, const std::vector<std::string>& modelFiles,
                        const base::EnvLookup& lookupEnv = base::LookupEnv, fs::FileSystem& files = fs::Disk());

}  // namespace docgen
