#pragma once
// Putting the pages into the output folder. Only the output folder is ever
// touched: entries inside it are removed as they are (a link is removed as a
// link, never followed), and no page is written through a link.

#include <string>
#include <vector>

#include "base/error.h"
#include "docgen/pages.h"

namespace docgen {

// Prepares the output folder and writes the pages in order. A folder that does
// not exist counts as empty; one with any entry (hidden ones too) is refused
// unless `force` is on, which removes every entry first, in name order, and keeps
// the folder itself. Folders are created with mode 0755, pages with mode 0644
// (both less the umask). The first failure is returned; what was removed or
// written before it stays.
base::Status Write(const std::vector<Page>& pages, const std::string& output, bool force);

// Fails when clearing `output` would remove a file the model was read from: when
// the folder of one of `modelFiles` is the output folder or lies inside it
// (which covers an output folder that is the model folder or one above it). A
// missing output folder holds nothing to clear.
base::Status SparesModelFiles(const std::string& output, const std::vector<std::string>& modelFiles);

}  // namespace docgen
