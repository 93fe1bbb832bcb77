#include "parser/schemas.h"

#include "msg/format.h"
#include "schema/schema.h"
#include "yaml/decode.h"
#include "yaml/reader.h"

namespace parser {

namespace {

constexpr std::string_view kScheme = "https://";

// The first document of a YAML text as a generic value (null when there is none).
base::Result<value::Value> DecodeText(std::string_view text) {
  yaml::Stream stream = yaml::ReadStream(text, 1);
  // A read error fails the whole decode.
  if (stream.Error) return *stream.Error;
  if (stream.Tree->Documents().empty()) return value::Value();
  return yaml::Decode(*stream.Tree, stream.Tree->Document(0));
}

const value::Value* FindKey(const value::Map& map, std::string_view key) {
  for (const value::Member& member : map) {
    // Keys that are not strings are passed over; with a repeated key the first one wins.
    if (member.Key.IsString() && member.Key.AsString() == key) return &member.Value;
  }
  return nullptr;
}

base::Result<SchemaMap> BuildSchemas() {
  SchemaMap schemas;
  auto compiled = CompileSchema(schema::Core());
  if (!compiled.ok()) return msg::Errorf("cannot compile core schema: %w", compiled.error());
  // std::map::insert keeps the first entry under a key, so a later schema whose identifier is
  // already filed is dropped without an error.
  schemas.insert(std::move(*compiled));

  base::Result<std::vector<schema::Extension>> extensions = schema::Extensions();
  if (!extensions.ok()) return msg::Errorf("cannot enumerate extension schemas: %w", extensions.error());
  for (const schema::Extension& extension : *extensions) {
    auto compiledExtension = CompileSchema(extension.Bytes);
    if (!compiledExtension.ok()) {
      return msg::Errorf("cannot compile extension schema %q: %w", extension.Name, compiledExtension.error());
    }
    schemas.insert(std::move(*compiledExtension));
  }
  return schemas;
}

}  // namespace

base::Result<std::pair<std::string, jsonschema::Schema>> CompileSchema(std::string_view text) {
  base::Result<value::Value> document = DecodeText(text);
  if (!document.ok()) return msg::Errorf("cannot parse schema yaml: %w", document.error());
  if (!document->IsMap()) return msg::Errorf("schema root is not a mapping");
  const value::Value* id = FindKey(document->AsMap(), "$id");
  if (id == nullptr) return msg::Errorf("schema is missing $id");
  if (!id->IsString()) return msg::Errorf("schema $id is not a string");
  // Copied, since the document, which the value `id` points into, is moved into the compiler on
  // the next step.
  const std::string uri = id->AsString();

  jsonschema::Compiler compiler;
  if (base::Status added = compiler.AddResource(uri, std::move(*document)); !added.ok()) {
    return msg::Errorf("cannot register schema at %s: %w", uri, added.error());
  }
  base::Result<jsonschema::Schema> schema = compiler.Compile(uri);
  if (!schema.ok()) return msg::Errorf("cannot compile schema at %s: %w", uri, schema.error());

  std::string identifier = uri.starts_with(kScheme) ? uri.substr(kScheme.size()) : uri;
  return std::make_pair(std::move(identifier), std::move(*schema));
}

const base::Result<SchemaMap>& CompiledSchemas() {
  // A function-local static is initialised exactly once, even when several
  // threads arrive at once; the others wait for the first.
  static const base::Result<SchemaMap> kSchemas = BuildSchemas();
  return kSchemas;
}

}  // namespace parser
