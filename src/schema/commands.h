#pragma once
// What add-schema and update-schema do, given the working folder they act in.
// The command packages only find the working folder and call these.

#include <string>

#include "base/error.h"
#include "base/writer.h"
#include "fs/file_system.h"

namespace schema {

// The process's current working folder, where both commands act.
base::Result<std::string> WorkingFolder();

// "<workdir>/schemas", the folder both commands manage.
std::string SchemasFolder(const std::string& workdir);

// Creates <workdir>/schemas from the built-in set. Refuses when anything named
// schemas already exists there, folder or not. Prints nothing. The set is built
// in a temporary sibling folder that is renamed into place, so a failure leaves
// no schemas folder and no temporary one.
base::Status AddSchema(const std::string& workdir, fs::FileSystem& files = fs::Disk());

// Rewrites <workdir>/schemas when it differs from the built-in set and says so on
// `out` when it is already up to date. Refuses, changing nothing, when a local
// schema is newer than the built-in one or has no valid revision. The new set is
// built in a temporary sibling folder and swapped in by renames; the old folder
// is removed only once the new one stands in its place. A failure before that
// leaves the old folder as it was and removes the temporary ones.
base::Status UpdateSchema(const std::string& workdir, base::Writer& out, fs::FileSystem& files = fs::Disk());

// Whether the schemas folder needs rewriting: a schema missing, differing or not a
// regular file, or an entry that is not part of the set. Fails when a local schema
// carries a newer or an invalid revision.
base::Result<bool> PlanUpdate(const std::string& folder, fs::FileSystem& files = fs::Disk());

}  // namespace schema
