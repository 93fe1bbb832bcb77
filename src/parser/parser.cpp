#include "parser/parser.h"

#include <string_view>

#include "fs/file_system.h"
#include "msg/format.h"
#include "parser/diagnostics.h"
#include "parser/flatten.h"
#include "parser/schemas.h"
#include "yaml/decode.h"
#include "yaml/node_value.h"
#include "yaml/reader.h"

namespace parser {

namespace {

// The known identifiers in byte order, joined with ", ".
std::string KnownIdentifiers(const SchemaMap& schemas) {
  std::string out;
  for (const auto& [identifier, unused] : schemas) {
    if (!out.empty()) out += ", ";
    out += identifier;
  }
  return out;
}

diag::Diagnostic UnknownApiVersion(const ast::Node& root, std::string_view apiVersion, const SchemaMap& schemas,
                                   const std::string& path) {
  diag::Location location = root.Field("apiVersion").Location();
  if (location.IsZero()) location = root.Location();
  if (location.IsZero()) location = {path, 0, 0};
  std::string message =
      apiVersion.empty()
          ? msg::Sprintf("document has no apiVersion; expected one of: %s", KnownIdentifiers(schemas))
          : msg::Sprintf("unknown apiVersion %q; expected one of: %s", apiVersion, KnownIdentifiers(schemas));
  return StructureError(kUnknownAPIVersion, message, location);
}

// A document the decoder cannot turn into a value (a repeated key, a tag that
// does not fit its text, an alias beyond the expansion bound) is not validated;
// it gets one syntax-error diagnostic at the offending node.
diag::Diagnostic Undecodable(const base::Error& error, const std::string& path) {
  diag::Location location{path, 0, 0};
  if (const yaml::DecodeError* at = error.As<yaml::DecodeError>()) location = {path, at->Line, at->Column};
  return StructureError(kYAMLSyntaxError, error.Message(), location);
}

// The document validated where it stands, read as its decoded value, each
// failure of the root schema flattened into `out` as it is found. A document
// that cannot be decoded gets its diagnostic instead.
void Validate(const jsonschema::Schema& schema, const ast::Node& root, const std::string& path,
              std::vector<diag::Diagnostic>& out) {
  Flattener flattener(root, out);
  const jsonschema::FailureSink flatten = [&flattener](const jsonschema::Error& failure) { flattener.Add(failure); };
  if (!root.Exists()) {
    schema.ValidateEach(value::Value(), flatten);
    return;
  }
  if (base::Status decodable = yaml::CheckDecodable(*root.Tree(), root.Raw()); !decodable.ok()) {
    out.push_back(Undecodable(decodable.error(), path));
    return;
  }
  yaml::NodeValues values(*root.Tree());
  schema.ValidateEach(values.Of(root.Raw()), flatten);
}

void ValidateDocument(const ast::Node& root, std::string_view apiVersion, const SchemaMap& schemas,
                      const std::string& path, std::vector<diag::Diagnostic>& out) {
  if (root.Kind() != ast::NodeKind::kMapping) apiVersion = "";
  auto schema = schemas.find(apiVersion);
  if (schema == schemas.end()) {
    out.push_back(UnknownApiVersion(root, apiVersion, schemas, path));
    return;
  }
  Validate(schema->second, root, path, out);
}

// The file's documents, read whole (links followed; only a regular file is
// read, so a FIFO or a device named like a model file cannot block the run).
// The file's bytes go once the tree is built: it keeps copies of its texts.
base::Result<yaml::Stream> ReadFile(const std::string& path) {
  base::Result<fs::LocalFile> file = fs::Disk().Read(path, "", fs::kWholeFile);
  if (!file.ok()) return file.error();
  return yaml::ReadStream(file->Bytes);
}

}  // namespace

base::Result<ParseResult> Parse(const std::string& path) {
  base::Result<yaml::Stream> read = ReadFile(path);
  if (!read.ok()) return read.error();
  const base::Result<SchemaMap>& schemas = CompiledSchemas();
  if (!schemas.ok()) return schemas.error();

  ParseResult result{ParsedFile(path), {}};
  yaml::Stream& stream = *read;
  const yaml::Tree& tree = *stream.Tree;
  result.File.ReserveDocuments(tree.Documents().size());
  for (size_t i = 0; i < tree.Documents().size(); ++i) {
    const ast::Node& root = result.File.AddDocument(stream.Tree, tree.Document(i));
    ValidateDocument(root, result.File.FieldsOf(i).APIVersion, *schemas, path, result.Diagnostics);
  }
  if (stream.Error)
    result.Diagnostics.push_back(StructureError(kYAMLSyntaxError, stream.Error->Message(), {path, 0, 0}));
  return result;
}

}  // namespace parser
