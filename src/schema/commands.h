#pragma once
// What add-schema and update-schema do, given the working folder they act in.
// The command packages only find the working folder and call these.

#include <string>

#include "base/error.h"
#include "base/writer.h"

namespace schema {

// The process's current working folder, where both commands act.
base::Result<std::string> WorkingFolder();

// "<workdir>/schemas", the folder both commands manage.
std::string SchemasFolder(const std::string& workdir);

// Creates <workdir>/schemas from the built-in set. Refuses when anything named
// schemas already exists there, folder or not. Prints nothing.
base::Status AddSchema(const std::string& workdir);

// Rewrites <workdir>/schemas when it differs from the built-in set and says so on
// `out` when it is already up to date. Refuses, changing nothing, when a local
// schema is newer than the built-in one or has no valid revision.
base::Status UpdateSchema(const std::string& workdir, base::Writer& out);

// Whether the schemas folder needs rewriting: a schema missing, differing or not a
// regular file, or an entry that is not part of the set. Fails when a local schema
// carries a newer or an invalid revision.
base::Result<bool> PlanUpdate(const std::string& folder);

}  // namespace schema
