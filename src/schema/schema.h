#pragma once
// The built-in schema set: the three schema files compiled into the program as a
// small read-only tree (core/v1.yaml, domain-storytelling/v1.yaml,
// given-when-then/v1.yaml). The parser validates documents against it, the
// pipeline compares a project's schemas/ folder with it, and add-schema and
// update-schema write it to disk.

#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "fs/file_system.h"

namespace schema {

// One file of the set. Bytes point into read-only storage that lives as long as the
// program, so callers can keep them and nobody can change them.
struct File {
  std::string Path;  // slash-separated, relative to the tree root ("core/v1.yaml")
  std::string_view Bytes;
};

// An extension schema: every folder of the tree other than core.
struct Extension {
  std::string Name;        // the folder name ("given-when-then")
  std::string_view Bytes;  // the content of <Name>/v1.yaml
};

// The content of core/v1.yaml.
std::string_view Core();

// The extensions in byte order of their names.
base::Result<std::vector<Extension>> Extensions();

// Every file of the set, sorted by Path in byte order.
std::vector<File> Files();

// The schema revision (the top-level "x-dorv-schema-revision", MAJOR.MINOR.PATCH)
// of a schema file's YAML text. A YAML error comes back unchanged.
base::Result<std::string> Revision(std::string_view content);

// -1, 0 or +1 as revision lhs is lower than, equal to or higher than rhs, compared
// numerically part by part (1.10.0 is above 1.9.0).
base::Result<int> CompareRevisions(std::string_view lhs, std::string_view rhs);

// Why a folder differs from the set. Its error text is "<Path>: <Reason>", or the
// reason alone when there is no path.
struct VerifyError : base::ErrorDetail {
  std::string Path;  // slash-separated, relative to the checked folder; may be empty
  std::string Reason;

  std::string Text() const;
};

// An error carrying a VerifyError; recover it with As<VerifyError>().
base::Error MakeVerifyError(std::string path, std::string reason);

// Compares a folder with the set byte for byte and reports the first difference
// in walk order (folder entries sorted by name, hidden ones included). Links and
// other entries that are not regular files are never followed or opened: at a
// schema's path they count as differing content, elsewhere as unexpected files.
base::Status Verify(const std::string& dir, fs::FileSystem& files = fs::Disk());

// Writes the set into a folder (created with its parents as needed): folders 0755,
// files 0644, both as narrowed by the process's umask. Each file is replaced whole
// (fs::ReplaceFile), so none is ever left half written; a link in the way is never
// written through. The first error is returned at once; files written before it stay.
base::Status Write(const std::string& dir, fs::FileSystem& files = fs::Disk());

}  // namespace schema
