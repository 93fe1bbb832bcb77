/*
 * Gives access to the schema set embedded in the binary and checks local copies against it.
 * Lookups scan embedded::Files(); Files() returns the set sorted by path, and Verify and Write
 * both work from that list. A schema's revision is the top-level x-dorv-schema-revision key of its
 * first YAML document. It must be MAJOR.MINOR.PATCH, and revisions are compared field by field as
 * numbers. Verify reports a mismatch between a folder and the set as an error carrying a
 * VerifyError, and Write puts the whole set into a folder.
 */
#include "schema/schema.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include "msg/format.h"
#include "schema/embedded.h"
#include "yaml/reader.h"

namespace schema {

namespace {

constexpr std::string_view kCoreName = "core";
constexpr std::string_view kCorePath = "core/v1.yaml";
constexpr std::string_view kSchemaFileName = "v1.yaml";

// The first path segment: "core/v1.yaml" gives "core", and a top-level "notes.txt" gives empty.
std::string_view FolderOf(std::string_view path) {
  size_t slash = path.find('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

// The embedded bytes of one path, or null when the tree has no such file.
const std::string_view* EmbeddedBytes(std::string_view path) {
  for (const embedded::EmbeddedFile& file : embedded::Files()) {
    if (file.Path == path) return &file.Bytes;
  }
  return nullptr;
}

constexpr std::string_view kRevisionKey = "x-dorv-schema-revision";

// The text of the top-level revision key in the first YAML document of `content`;
// empty when the key is missing or null, or the root is no mapping. Any scalar
// counts as text as written ("1.0" stays "1.0"). A YAML error is returned unchanged.
base::Result<std::string> ReadRevisionText(std::string_view content) {
  yaml::Stream stream = yaml::ReadStream(content, 1);
  if (stream.Error) return *stream.Error;
  const yaml::Tree& tree = *stream.Tree;
  if (tree.Documents().empty()) return std::string();
  const yaml::RawNode* root = tree.Document(0);
  // The document node's first child is its root content; an empty document has none and reads as
  // having no revision.
  root = tree.ChildCount(root) == 0 ? nullptr : tree.Child(root, 0);
  if (root == nullptr || root->Type != yaml::NodeType::kMapping) return std::string();

  const yaml::RawNode* foundKey = nullptr;
  const yaml::RawNode* foundValue = nullptr;
  // Mapping children alternate key and value, so keys sit at even indexes, and the i + 1 bound
  // skips a trailing key with no value. Every key is checked, so a second revision key is an error
  // that names both lines.
  for (size_t i = 0; i + 1 < tree.ChildCount(root); i += 2) {
    const yaml::RawNode* key = tree.Child(root, i);
    if (key->Type != yaml::NodeType::kScalar || tree.Text(key) != kRevisionKey) continue;
    if (foundKey != nullptr) {
      return msg::Errorf("yaml: line %d: mapping key %q already defined at line %d", key->Line, kRevisionKey,
                         foundKey->Line);
    }
    foundKey = key;
    foundValue = tree.Child(root, i + 1);
  }
  if (foundValue == nullptr) return std::string();
  // An alias is replaced by the node it names; one with no target stays an alias and fails the
  // scalar check.
  if (foundValue->Type == yaml::NodeType::kAlias && tree.Target(foundValue) != nullptr)
    foundValue = tree.Target(foundValue);
  if (foundValue->Type != yaml::NodeType::kScalar) {
    return msg::Errorf("yaml: line %d: %s is not a scalar", foundValue->Line, kRevisionKey);
  }
  // A value the reader tags as null counts as missing.
  if (foundValue->Tag == yaml::kNullTag) return std::string();
  return std::string(tree.Text(foundValue));
}

// Empty parts are kept, so each dot adds one part: "1..2" gives {"1", "", "2"} and "" gives {""};
// IsDigits then rejects the empty ones.
std::vector<std::string_view> SplitAtDots(std::string_view text) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string_view::npos ? dot : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// MAJOR.MINOR.PATCH with ASCII digits only.
bool IsSemVer(std::string_view text) {
  std::vector<std::string_view> parts = SplitAtDots(text);
  return parts.size() == 3 && std::all_of(parts.begin(), parts.end(), IsDigits);
}

// The three numbers of a revision; each must fit a signed 64-bit integer.
base::Result<std::vector<int64_t>> RevisionNumbers(std::string_view revision) {
  std::vector<std::string_view> parts = SplitAtDots(revision);
  if (parts.size() != 3) return msg::Errorf("revision %q is not a SemVer (MAJOR.MINOR.PATCH)", revision);
  std::vector<int64_t> numbers;
  for (std::string_view part : parts) {
    int64_t number = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    // IsDigits rejects a sign that from_chars would accept, and from_chars fails on overflow, so
    // "99999999999999999999.0.0" is refused rather than wrapped.
    if (!IsDigits(part) || error != std::errc() || end != part.data() + part.size()) {
      return msg::Errorf("revision %q has non-numeric component %q", revision, part);
    }
    numbers.push_back(number);
  }
  return numbers;
}

}  // namespace

std::string_view Core() {
  const std::string_view* bytes = EmbeddedBytes(kCorePath);
  if (bytes == nullptr) {
    // The build embeds the core schema; without it the program cannot do anything.
    std::fputs("dorv: the build has no embedded core/v1.yaml\n", stderr);
    std::abort();
  }
  return *bytes;
}

// Every top-level folder other than core names one extension. A std::set yields each folder once,
// in byte order. Each such folder must hold v1.yaml, or the whole call fails.
base::Result<std::vector<Extension>> Extensions() {
  std::set<std::string_view> folders;
  for (const embedded::EmbeddedFile& file : embedded::Files()) {
    std::string_view folder = FolderOf(file.Path);
    if (!folder.empty() && folder != kCoreName) folders.insert(folder);
  }
  std::vector<Extension> extensions;
  for (std::string_view folder : folders) {
    std::string path = std::string(folder) + "/" + std::string(kSchemaFileName);
    const std::string_view* bytes = EmbeddedBytes(path);
    if (bytes == nullptr) return msg::Errorf("open %s: file does not exist", path);
    extensions.push_back({std::string(folder), *bytes});
  }
  return extensions;
}

// Paths are copied and bytes stay views of the embedded data; sorting by path makes the order
// independent of how the build listed the files.
std::vector<File> Files() {
  std::vector<File> files;
  for (const embedded::EmbeddedFile& file : embedded::Files()) files.push_back({std::string(file.Path), file.Bytes});
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.Path < b.Path; });
  return files;
}

// A missing or null key and a non-SemVer value are both errors; for example "1.0" fails because it
// has only two parts.
base::Result<std::string> Revision(std::string_view content) {
  auto value = ReadRevisionText(content);
  if (!value.ok()) return value.error();
  if (value->empty()) return base::Error("schema YAML is missing x-dorv-schema-revision");
  if (!IsSemVer(*value)) return msg::Errorf("schema revision %q is not a SemVer (MAJOR.MINOR.PATCH)", *value);
  return std::move(*value);
}

// Compares numbers, not text. "1.10.0" against "1.9.0" is decided at the minor field, where 10 >
// 9, and gives 1; comparing the strings would give -1. The result is always -1, 0 or 1.
base::Result<int> CompareRevisions(std::string_view lhs, std::string_view rhs) {
  auto left = RevisionNumbers(lhs);
  if (!left.ok()) return left.error();
  auto right = RevisionNumbers(rhs);
  if (!right.ok()) return right.error();
  for (size_t i = 0; i < 3; ++i) {
    if ((*left)[i] != (*right)[i]) return (*left)[i] < (*right)[i] ? -1 : 1;
  }
  return 0;
}

std::string VerifyError::Text() const { return Path.empty() ? Reason : Path + ": " + Reason; }

// The text is taken from the detail before it moves, and the detail travels with the error, so
// callers can get the path and the reason separately.
base::Error MakeVerifyError(std::string path, std::string reason) {
  auto detail = std::make_shared<VerifyError>();
  detail->Path = std::move(path);
  detail->Reason = std::move(reason);
  std::string text = detail->Text();
  return base::Error(std::move(text), std::move(detail));
}

// Walks the folder and skips folders. The callback fails on a file that is not in the set, is not
// a regular file, or differs in bytes, and that failure becomes the result. Files the walk never
// saw are checked only afterwards, so an unexpected or differing file is reported before a missing
// one.
base::Status Verify(const std::string& dir, fs::FileSystem& files) {
  std::map<std::string, std::string_view> expected;
  for (const File& file : Files()) expected.emplace(file.Path, file.Bytes);
  std::set<std::string> seen;

  base::Status walked = files.Walk(dir, [&](const std::string& relative, fs::EntryType type) -> base::Status {
    if (type == fs::EntryType::kFolder) return base::Status::Ok();
    auto want = expected.find(relative);
    if (want == expected.end()) {
      return MakeVerifyError(relative, "unexpected file (not part of the embedded schema set)");
    }
    seen.insert(relative);
    // A link or a FIFO where a schema belongs is never opened: it is not the schema.
    if (type != fs::EntryType::kRegularFile)
      return MakeVerifyError(relative, "content differs from the embedded schema");
    auto local = files.Read(dir, relative, fs::kWholeFile);
    if (!local.ok()) return local.error();
    // A file that stopped being regular between the walk and the read gets the same error as one
    // whose bytes differ.
    if (local->State != fs::LocalFile::State::kRead || local->Bytes != want->second) {
      return MakeVerifyError(relative, "content differs from the embedded schema");
    }
    return base::Status::Ok();
  });
  if (!walked.ok()) return walked;

  // std::map keeps the paths in byte order, so the first one missing is the one reported.
  for (const auto& [path, bytes] : expected) {
    if (!seen.contains(path)) return MakeVerifyError(path, "expected file is missing from the local schemas directory");
  }
  return base::Status::Ok();
}

// Creates the folder, then writes each file of the set in path order. It refuses a path already
// held by something other than a regular file and stops at the first failure, leaving the files
// already written in place.
base::Status Write(const std::string& dir, fs::FileSystem& files) {
  if (base::Status made = files.MakeFolders(dir); !made.ok()) return made;
  for (const File& file : Files()) {
    // A link in a schema's place is the user's: it is neither followed nor replaced.
    const std::string path = fs::Join(dir, file.Path);
    if (base::Status regular = fs::RequireRegularOrMissing(files, path); !regular.ok()) return regular;
    if (base::Status written = fs::ReplaceFile(files, dir, file.Path, file.Bytes, 0644); !written.ok()) return written;
  }
  return base::Status::Ok();
}

}  // namespace schema
