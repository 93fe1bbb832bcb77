// Compiling schema documents into nodes: registering resources by URI, `$id`
// and `$anchor`, resolving `$ref`, and checking the form of every keyword.

#include <algorithm>
#include <cmath>
#include <deque>

#include <absl/container/flat_hash_map.h>
#include <absl/container/node_hash_map.h>
#include <absl/strings/string_view.h>

#include "jsonschema/node.h"
#include "jsonschema/schema.h"
#include "jsonschema/uri.h"
#include "jsonschema/values.h"
#include "msg/format.h"

namespace jsonschema {

namespace {

// Turns JSON Schema documents into a graph of Node objects in two passes. AddResource stores each
// document, and Scan walks its subschemas, recording every schema's Place and registering the
// resources named by `$id` and the anchors. Compile then looks up a URI, and CompileSchema builds
// nodes depth first: CompileKeywords checks each keyword's form, and CompileRef resolves `$ref`
// through Lookup, which may load further documents through the loader. Nodes are memoized in
// compiled_ by the address of their source value, so shared or cyclic references reach a single
// node. Nodes live in a Store that every returned Schema shares, and Node::Finish derives check
// bits and fast paths from the filled fields.
constexpr std::string_view kDraft202012 = "https://json-schema.org/draft/2020-12/schema";

// Keywords whose value is one subschema, a list of them, or a map of them.
constexpr std::string_view kSchemaKeywords[] = {"additionalProperties",
                                                "propertyNames",
                                                "unevaluatedProperties",
                                                "items",
                                                "contains",
                                                "unevaluatedItems",
                                                "not",
                                                "if",
                                                "then",
                                                "else",
                                                "contentSchema"};
// Scan descends into these only when the value is an array; CompileKeywords rejects any other
// form.
constexpr std::string_view kSchemaListKeywords[] = {"allOf", "anyOf", "oneOf", "prefixItems"};
// Scan descends into these only when the value is an object, skipping entries whose key is not a
// string.
constexpr std::string_view kSchemaMapKeywords[] = {"$defs", "definitions", "properties", "patternProperties",
                                                   "dependentSchemas"};

// Scans the members linearly and returns the first one with a string key equal to key, or nullptr.
// The argument must be a map, since AsMap is called without a check.
const value::Value* Field(const value::Value& map, std::string_view key) {
  for (const value::Member& m : map.AsMap())
    if (m.Key.IsString() && m.Key.AsString() == key) return &m.Value;
  return nullptr;
}

// Where a schema sits: the URI of its resource and the JSON pointer inside it.
struct Place {
  std::string Base;
  std::string Pointer;

  // Copies the place and adds keyword as one more pointer token. The base stays the same, because
  // only an `$id` starts a new resource.
  Place Child(std::string_view keyword) const {
    Place p{Base, Pointer};
    AppendPointerToken(p.Pointer, keyword);
    return p;
  }
  // Adds two tokens, the keyword and then an entry name or index, as for member 2 of allOf or for
  // one entry of properties.
  Place Child(std::string_view keyword, std::string_view token) const {
    Place p = Child(keyword);
    AppendPointerToken(p.Pointer, token);
    return p;
  }
  // The root of a resource has an empty pointer, so its location is the base followed by a bare
  // "#".
  std::string Location() const { return Base + "#" + Pointer; }
};

// Makes "x#" and "x" name the same resource; a non-empty fragment is left in place.
std::string_view WithoutEmptyFragment(std::string_view uri) {
  SplitURI split = SplitFragment(uri);
  return split.HasFragment && split.Fragment.empty() ? split.Resource : uri;
}

// Negative ints fail. Floats pass only when integral and below 9.2e18, which keeps the cast inside
// int64_t, whose maximum is about 9.22e18. So 3.0 gives 3, while 2.5 and -1.0 give nullopt.
std::optional<int64_t> NonNegativeInteger(const value::Value& v) {
  if (v.IsInt()) return v.AsInt() >= 0 ? std::optional<int64_t>(v.AsInt()) : std::nullopt;
  if (v.IsFloat() && IsIntegral(v) && v.AsFloat() >= 0 && v.AsFloat() < 9.2e18)
    return static_cast<int64_t>(v.AsFloat());
  return std::nullopt;
}

// NaN and infinities fail; all ints pass.
bool IsFiniteNumber(const value::Value& v) { return v.IsInt() || (v.IsFloat() && std::isfinite(v.AsFloat())); }

}  // namespace

// AddResource and ResourceAt fill the resource and anchor tables and places_; Compile and the
// Compile* methods read them and fill compiled_ and store_.
class Compiler::Impl {
 public:
  base::Status AddResource(std::string_view uri, value::Value document);
  base::Result<Schema> Compile(std::string_view uri);
  void SetLoader(Loader loader) { loader_ = std::move(loader); }

 private:
  base::Status Register(absl::flat_hash_map<std::string, const value::Value*>& table, std::string key,
                        const value::Value* schema);
  base::Status Scan(const value::Value& schema, std::string base, std::string pointer);
  base::Result<const value::Value*> ResourceAt(std::string_view uri);
  // The schema a URI names, with its place.
  base::Result<std::pair<const value::Value*, Place>> Lookup(std::string_view uri);

  base::Result<const Node*> CompileSchema(const value::Value& schema, const Place& fallback);
  base::Status CompileKeywords(Node& node, const value::Value& schema, const Place& place);
  base::Result<const Node*> CompileRef(std::string_view reference, const Place& place);

  // A deque keeps references to its elements valid on push_back, so the schema pointers held in
  // every table stay valid as documents are added.
  std::deque<value::Value> documents_;
  absl::flat_hash_map<std::string, const value::Value*> resources_;  // absolute URI without fragment
  absl::flat_hash_map<std::string, const value::Value*> anchors_;    // resource URI "#" anchor
  // A node table: CompileSchema holds a schema's place by reference while the
  // schema's references load and scan other resources, adding places.
  absl::node_hash_map<const value::Value*, Place> places_;
  // Entries are added before a node's keywords are compiled, so a `$ref` cycle finds the
  // unfinished node instead of recursing without end.
  absl::flat_hash_map<const value::Value*, const Node*> compiled_;
  std::vector<const value::Value*> compiledNow_;  // undone when a Compile fails
  // Handed to each Schema that Compile returns, so the nodes outlive later compilations.
  std::shared_ptr<Store> store_ = std::make_shared<Store>();
  // May be empty; then only resources added beforehand can be referenced.
  Loader loader_;
};

// Registering the same schema again under the same key succeeds; a different schema under a key
// that is already taken is an error.
base::Status Compiler::Impl::Register(absl::flat_hash_map<std::string, const value::Value*>& table, std::string key,
                                      const value::Value* schema) {
  auto [it, inserted] = table.insert({std::move(key), schema});
  if (!inserted && it->second != schema) return msg::Errorf("schema %s is defined twice", it->first);
  return base::Status::Ok();
}

base::Status Compiler::Impl::AddResource(std::string_view uri, value::Value document) {
  // The duplicate check and the stored key both use the URI without its empty fragment.
  uri = WithoutEmptyFragment(uri);
  SplitURI split = SplitFragment(uri);
  if (split.HasFragment) return msg::Errorf("resource URI %q has a fragment", uri);
  if (!IsAbsoluteURI(uri)) return msg::Errorf("resource URI %q is not absolute", uri);
  if (resources_.contains(absl::string_view(uri.data(), uri.size())))
    return msg::Errorf("schema %s is registered already", uri);
  // Only an object can carry `$schema`, and a document without one is accepted.
  if (document.IsMap()) {
    if (const value::Value* dialect = Field(document, "$schema")) {
      if (!dialect->IsString()) return msg::Errorf("%s: $schema is not a string", uri);
      if (WithoutEmptyFragment(dialect->AsString()) != kDraft202012)
        return msg::Errorf("%s: unsupported $schema %q (only draft 2020-12 is)", uri, dialect->AsString());
    }
  }
  documents_.push_back(std::move(document));
  const value::Value* root = &documents_.back();
  resources_.emplace(std::string(uri), root);
  // Scanning starts at the document root with an empty pointer, so the root's place is the
  // resource URI itself.
  return Scan(*root, std::string(uri), "");
}

base::Status Compiler::Impl::Scan(const value::Value& schema, std::string base, std::string pointer) {
  // Booleans and other non-object values get a place, so that CompileSchema can name them; they
  // have nothing more to scan.
  if (!schema.IsMap()) {
    places_.emplace(&schema, Place{std::move(base), std::move(pointer)});
    return base::Status::Ok();
  }
  // A non-string `$id` is ignored here and is rejected later by CompileKeywords.
  if (const value::Value* id = Field(schema, "$id"); id && id->IsString()) {
    std::string resolved = ResolveReference(base, id->AsString());
    SplitURI split = SplitFragment(resolved);
    if (!split.Fragment.empty()) return msg::Errorf("%s#%s: $id %q has a fragment", base, pointer, id->AsString());
    std::string resource(split.Resource);
    // A relative `$id` resolves against the enclosing resource. When the result differs from it,
    // the schema starts a new resource, so later pointers are measured from this schema.
    if (resource != base) {
      if (base::Status s = Register(resources_, resource, &schema); !s) return s;
      base = std::move(resource);
      pointer.clear();
    }
  }
  // Anchors are keyed by the base as it stands after any `$id` switch, which is the same key form
  // that Lookup builds from a resource's place.
  for (std::string_view keyword : {"$anchor", "$dynamicAnchor"}) {
    const value::Value* anchor = Field(schema, keyword);
    if (!anchor || !anchor->IsString()) continue;
    if (base::Status s = Register(anchors_, base + "#" + anchor->AsString(), &schema); !s) return s;
  }
  places_.emplace(&schema, Place{base, pointer});
  for (const value::Member& m : schema.AsMap()) {
    if (!m.Key.IsString()) continue;
    const std::string& keyword = m.Key.AsString();
    Place here = Place{base, pointer}.Child(keyword);
    auto is = [&](const auto& list) { return std::find(std::begin(list), std::end(list), keyword) != std::end(list); };
    base::Status s;
    // Single-subschema keywords are scanned whatever their value type is; a non-object value only
    // gets a place.
    if (is(kSchemaKeywords)) {
      s = Scan(m.Value, base, here.Pointer);
    } else if (is(kSchemaListKeywords) && m.Value.IsList()) {
      const value::List& list = m.Value.AsList();
      // The loop stops at the first failing element because it checks s.ok() in the loop
      // condition.
      for (size_t i = 0; i < list.size() && s.ok(); ++i) s = Scan(list[i], base, here.Child(std::to_string(i)).Pointer);
    } else if (is(kSchemaMapKeywords) && m.Value.IsMap()) {
      for (const value::Member& entry : m.Value.AsMap()) {
        if (!entry.Key.IsString()) continue;
        s = Scan(entry.Value, base, here.Child(entry.Key.AsString()).Pointer);
        if (!s) break;
      }
    }
    if (!s) return s;
  }
  return base::Status::Ok();
}

// Registered resources are found first. Otherwise the loader may supply the document, and
// AddResource then checks it, stores it and scans it, so its anchors and inner `$id`s become
// visible too.
base::Result<const value::Value*> Compiler::Impl::ResourceAt(std::string_view uri) {
  const absl::string_view key(uri.data(), uri.size());
  if (auto it = resources_.find(key); it != resources_.end()) return it->second;
  if (loader_) {
    if (std::optional<value::Value> loaded = loader_(uri)) {
      if (base::Status s = AddResource(uri, std::move(*loaded)); !s) return s.error();
      // AddResource stored the document under this same key, because the caller passes a URI
      // without a fragment.
      return resources_.at(key);
    }
  }
  return msg::Errorf("no schema is registered at %s", uri);
}

// The URI must already be absolute, since ResourceAt looks up its resource part directly. An empty
// fragment names the resource root; any other fragment is treated either as a JSON pointer or as a
// plain anchor name.
base::Result<std::pair<const value::Value*, Place>> Compiler::Impl::Lookup(std::string_view uri) {
  SplitURI split = SplitFragment(uri);
  base::Result<const value::Value*> resource = ResourceAt(split.Resource);
  if (!resource) return resource.error();
  const value::Value* target = *resource;
  Place place = places_.at(target);
  if (split.Fragment.empty()) return std::pair{target, place};

  // A fragment that does not parse as a pointer is taken as an anchor name.
  std::optional<std::vector<std::string>> tokens = ParsePointerFragment(split.Fragment);
  if (!tokens) {
    // A plain-name fragment: an anchor of the resource.
    std::optional<std::string> name = PercentDecode(split.Fragment);
    // Anchors are looked up under the resource's base, so an anchor declared under an inner `$id`
    // is not found through the outer document's URI.
    auto it = name ? anchors_.find(place.Base + "#" + *name) : anchors_.end();
    if (it == anchors_.end()) return msg::Errorf("no anchor %q in %s", split.Fragment, place.Base);
    return std::pair{it->second, places_.at(it->second)};
  }
  for (const std::string& token : *tokens) {
    const value::Value* next = nullptr;
    // A token that names no member or element ends the walk with an error; so does a target that
    // is neither a map nor a list.
    if (target->IsMap()) {
      next = Field(*target, token);
    } else if (target->IsList()) {
      const value::List& list = target->AsList();
      // Only canonical array indexes are accepted: "0" and "12" pass, while "01", "-1" and "" do
      // not.
      bool digits = !token.empty() && token.find_first_not_of("0123456789") == std::string::npos &&
                    (token == "0" || token[0] != '0');
      // Tokens of ten or more digits map to list.size(), which names no element, so std::stoul
      // never sees a value that could overflow.
      size_t index = digits && token.size() < 10 ? std::stoul(token) : list.size();
      if (index < list.size()) next = &list[index];
    }
    if (!next) return msg::Errorf("%s names no schema", uri);
    target = next;
    AppendPointerToken(place.Pointer, token);
  }
  // A scanned target keeps its own recorded place, which may carry a different base when it has an
  // `$id`. An unscanned target keeps the place built from the walked tokens.
  if (auto it = places_.find(target); it != places_.end()) place = it->second;
  return std::pair{target, place};
}

// Returns the memoized node when there is one. Otherwise it allocates a node in the store,
// registers it before compiling its keywords, and fills it in.
base::Result<const Node*> Compiler::Impl::CompileSchema(const value::Value& schema, const Place& fallback) {
  if (auto it = compiled_.find(&schema); it != compiled_.end()) return it->second;
  auto placed = places_.find(&schema);
  // A schema reached by a pointer into a part that Scan did not walk has no place of its own, so
  // the caller's fallback is used.
  const Place& place = placed != places_.end() ? placed->second : fallback;

  store_->Nodes.push_back(std::make_unique<Node>());
  Node& node = *store_->Nodes.back();
  node.Location = place.Location();
  compiled_.emplace(&schema, &node);
  // The node is recorded so that Compile can drop this entry from compiled_ if the compilation
  // fails.
  compiledNow_.push_back(&schema);

  // Boolean schemas only set the shape and never call Finish.
  if (schema.IsBool()) {
    node.Shape = schema.AsBool() ? Node::Shape::kTrue : Node::Shape::kFalse;
    return &node;
  }
  // The node stays in compiled_ after this error; Compile removes it through compiledNow_.
  if (!schema.IsMap()) return msg::Errorf("%s: a schema must be an object or a boolean", node.Location);
  if (base::Status s = CompileKeywords(node, schema, place); !s) return s.error();
  return &node;
}

// The reference is resolved against the base of the enclosing resource, so a relative `$ref`
// follows the nearest `$id` rather than the document URI. The lookup error is wrapped, so the
// cause stays visible.
base::Result<const Node*> Compiler::Impl::CompileRef(std::string_view reference, const Place& place) {
  std::string target = ResolveReference(place.Base, reference);
  base::Result<std::pair<const value::Value*, Place>> found = Lookup(target);
  if (!found) return msg::Errorf("%s: cannot resolve $ref %q: %w", place.Location(), reference, found.error());
  return CompileSchema(*found->first, found->second);
}

// Walks the members of the schema in their map order and stops at the first error. Each helper
// lambda checks a value's form, records errors at place/keyword, and stores the result in a Node
// field; Finish runs only after every member has passed.
base::Status Compiler::Impl::CompileKeywords(Node& node, const value::Value& schema, const Place& place) {
  auto invalid = [&](std::string_view keyword, std::string_view problem) {
    return msg::Errorf("%s: %s %s", place.Child(keyword).Location(), keyword, problem);
  };
  auto subschema = [&](const value::Value& v, const Place& at, const Node*& out) -> base::Status {
    base::Result<const Node*> compiled = CompileSchema(v, at);
    if (!compiled) return compiled.error();
    out = *compiled;
    return base::Status::Ok();
  };
  auto subschemas = [&](std::string_view keyword, const value::Value& v,
                        std::vector<const Node*>& out) -> base::Status {
    // An empty array is rejected, so allOf, anyOf, oneOf and prefixItems always have at least one
    // node.
    if (!v.IsList() || v.AsList().empty()) return invalid(keyword, "must be a non-empty array of schemas");
    const value::List& list = v.AsList();
    out.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i)
      if (base::Status s = subschema(list[i], place.Child(keyword, std::to_string(i)), out[i]); !s) return s;
    return base::Status::Ok();
  };
  auto namedSubschemas = [&](std::string_view keyword, const value::Value& v,
                             std::vector<NamedNode>& out) -> base::Status {
    // Stops at the first non-string key or failing subschema, which leaves out holding only the
    // entries that came before it.
    if (!v.IsMap()) return invalid(keyword, "must be an object of schemas");
    for (const value::Member& m : v.AsMap()) {
      if (!m.Key.IsString()) return invalid(keyword, "must have text keys");
      NamedNode entry{m.Key.AsString(), nullptr};
      if (base::Status s = subschema(m.Value, place.Child(keyword, entry.Name), entry.Node); !s) return s;
      out.push_back(std::move(entry));
    }
    return base::Status::Ok();
  };
  // Accepts integral floats too: a minLength of 2.0 is stored as 2.
  auto count = [&](std::string_view keyword, const value::Value& v, std::optional<int64_t>& out) -> base::Status {
    out = NonNegativeInteger(v);
    if (!out) return invalid(keyword, "must be a non-negative integer");
    return base::Status::Ok();
  };
  auto number = [&](std::string_view keyword, const value::Value& v, SharedValue& out) -> base::Status {
    if (!IsFiniteNumber(v)) return invalid(keyword, "must be a number");
    out = std::make_shared<const value::Value>(v);
    return base::Status::Ok();
  };
  auto texts = [&](std::string_view keyword, const value::Value& v, std::vector<std::string>& out) -> base::Status {
    if (!v.IsList()) return invalid(keyword, "must be an array of strings");
    for (const value::Value& item : v.AsList()) {
      if (!item.IsString()) return invalid(keyword, "must be an array of strings");
      out.push_back(item.AsString());
    }
    return base::Status::Ok();
  };

  for (const value::Member& m : schema.AsMap()) {
    if (!m.Key.IsString()) return msg::Errorf("%s: a schema must have text keys", place.Location());
    const std::string& k = m.Key.AsString();
    const value::Value& v = m.Value;
    base::Status s;
    // Both keywords are resolved here by a static lookup from the current place and stored as
    // direct node pointers.
    if (k == "$ref" || k == "$dynamicRef") {
      if (!v.IsString()) return invalid(k, "must be a string");
      base::Result<const Node*> target = CompileRef(v.AsString(), place);
      if (!target) return target.error();
      (k == "$ref" ? node.Ref : node.DynamicRef) = *target;
    } else if (k == "type") {
      std::vector<std::string> names;
      // A single string or an array of strings is accepted. An empty array leaves TypeBits at
      // zero, and repeated names only set the same bit again.
      if (v.IsString())
        names.push_back(v.AsString());
      else if (base::Status t = texts(k, v, names); !t)
        return t;
      for (const std::string& name : names) {
        static const std::pair<std::string_view, TypeBit> kTypes[] = {
            {"null", kNullBit},     {"boolean", kBooleanBit}, {"integer", kIntegerBit}, {"number", kNumberBit},
            {"string", kStringBit}, {"array", kArrayBit},     {"object", kObjectBit}};
        auto it = std::find_if(std::begin(kTypes), std::end(kTypes), [&](auto& t) { return t.first == name; });
        if (it == std::end(kTypes)) return invalid(k, msg::Sprintf("names an unknown type %q", name));
        node.TypeBits |= it->second;
      }
      // The names are stored only after every one of them has matched a known type.
      node.TypeNames = std::move(names);
    } else if (k == "const") {
      // Any JSON value is accepted, including null and containers.
      node.ConstValue = std::make_shared<const value::Value>(v);
    } else if (k == "enum") {
      if (!v.IsList()) return invalid(k, "must be an array");
      // Any array is accepted, including an empty one.
      node.EnumValues = std::make_shared<const value::Value>(v);
    } else if (k == "minimum") {
      s = number(k, v, node.Minimum);
    } else if (k == "maximum") {
      s = number(k, v, node.Maximum);
    } else if (k == "exclusiveMinimum") {
      s = number(k, v, node.ExclusiveMinimum);
    } else if (k == "exclusiveMaximum") {
      s = number(k, v, node.ExclusiveMaximum);
    } else if (k == "multipleOf") {
      s = number(k, v, node.MultipleOf);
      // The comparison runs only after number has succeeded, so v is known to be finite. For
      // example, 0 and -2 are rejected, while 0.5 is accepted.
      if (s && CompareNumbers(v, value::Value(0)) <= 0) return invalid(k, "must be greater than 0");
    } else if (k == "minLength") {
      s = count(k, v, node.MinLength);
    } else if (k == "maxLength") {
      s = count(k, v, node.MaxLength);
    } else if (k == "pattern") {
      if (!v.IsString()) return invalid(k, "must be a string");
      // The regex is compiled once here, so a bad pattern fails at compile time and not during
      // validation.
      node.Pattern = std::make_unique<Regex>(v.AsString());
      if (!node.Pattern->ok())
        return invalid(k, msg::Sprintf("%q is no valid RE2 expression: %s", v.AsString(), node.Pattern->error()));
      node.PatternText = std::make_shared<const value::Value>(v);
    } else if (k == "minProperties") {
      s = count(k, v, node.MinProperties);
    } else if (k == "maxProperties") {
      s = count(k, v, node.MaxProperties);
    } else if (k == "required") {
      s = texts(k, v, node.Required);
    } else if (k == "properties") {
      s = namedSubschemas(k, v, node.Properties);
      // Sorting by name lets Node::Property use a binary search when there are more than eight
      // properties.
      std::sort(node.Properties.begin(), node.Properties.end(),
                [](const NamedNode& a, const NamedNode& b) { return a.Name < b.Name; });
    } else if (k == "patternProperties") {
      std::vector<NamedNode> entries;
      s = namedSubschemas(k, v, entries);
      // Each property name is compiled as a regex, and the first one that is invalid fails the
      // whole keyword.
      for (NamedNode& entry : entries) {
        PatternNode p{std::make_unique<Regex>(entry.Name), entry.Name, entry.Node};
        if (!p.Regex->ok())
          return invalid(k, msg::Sprintf("%q is no valid RE2 expression: %s", entry.Name, p.Regex->error()));
        node.PatternProperties.push_back(std::move(p));
      }
    } else if (k == "additionalProperties") {
      s = subschema(v, place.Child(k), node.AdditionalProperties);
    } else if (k == "propertyNames") {
      s = subschema(v, place.Child(k), node.PropertyNames);
    } else if (k == "dependentRequired") {
      // Each key maps to an array of strings; a key with a non-array value fails the whole
      // keyword.
      if (!v.IsMap()) return invalid(k, "must be an object of string arrays");
      for (const value::Member& entry : v.AsMap()) {
        if (!entry.Key.IsString()) return invalid(k, "must have text keys");
        DependentRequired d{entry.Key.AsString(), {}};
        if (base::Status t = texts(k, entry.Value, d.Required); !t) return t;
        node.DependentRequired.push_back(std::move(d));
      }
    } else if (k == "dependentSchemas") {
      s = namedSubschemas(k, v, node.DependentSchemas);
    } else if (k == "unevaluatedProperties") {
      s = subschema(v, place.Child(k), node.UnevaluatedProperties);
    } else if (k == "minItems") {
      s = count(k, v, node.MinItems);
    } else if (k == "maxItems") {
      s = count(k, v, node.MaxItems);
    } else if (k == "uniqueItems") {
      if (!v.IsBool()) return invalid(k, "must be a boolean");
      node.UniqueItems = v.AsBool();
    } else if (k == "prefixItems") {
      s = subschemas(k, v, node.PrefixItems);
    } else if (k == "items") {
      s = subschema(v, place.Child(k), node.Items);
    } else if (k == "contains") {
      s = subschema(v, place.Child(k), node.Contains);
    } else if (k == "minContains") {
      s = count(k, v, node.MinContains);
    } else if (k == "maxContains") {
      s = count(k, v, node.MaxContains);
    } else if (k == "unevaluatedItems") {
      s = subschema(v, place.Child(k), node.UnevaluatedItems);
    } else if (k == "allOf") {
      s = subschemas(k, v, node.AllOf);
    } else if (k == "anyOf") {
      s = subschemas(k, v, node.AnyOf);
    } else if (k == "oneOf") {
      s = subschemas(k, v, node.OneOf);
    } else if (k == "not") {
      s = subschema(v, place.Child(k), node.NotSchema);
    } else if (k == "if") {
      s = subschema(v, place.Child(k), node.IfSchema);
    } else if (k == "then") {
      s = subschema(v, place.Child(k), node.ThenSchema);
    } else if (k == "else") {
      s = subschema(v, place.Child(k), node.ElseSchema);
    } else if (k == "$id" || k == "$anchor" || k == "$dynamicAnchor" || k == "$schema") {
      if (!v.IsString()) return invalid(k, "must be a string");
    }
    // Every other keyword ($defs, format, title, x-dorv-...) is an annotation or unknown.
    if (!s) return s;
  }
  // Runs after every keyword is in place, because Finish derives Checks, ConstMember and the allOf
  // switch from the filled fields.
  node.Finish();
  return base::Status::Ok();
}

base::Result<Schema> Compiler::Impl::Compile(std::string_view uri) {
  // Only nodes created by this call are forgotten on failure; nodes from earlier successful calls
  // stay memoized and are shared.
  compiledNow_.clear();
  // "x#" is looked up as "x", matching how AddResource stores resources.
  base::Result<std::pair<const value::Value*, Place>> found = Lookup(WithoutEmptyFragment(uri));
  if (!found) return found.error();
  base::Result<const Node*> root = CompileSchema(*found->first, found->second);
  if (!root) {
    // Nodes of a failed compilation are incomplete; forget them so that a
    // later Compile does not reuse them.
    for (const value::Value* v : compiledNow_) compiled_.erase(v);
    return root.error();
  }
  // The Schema holds the shared store together with the root node.
  return Schema(store_, *root);
}

// Each public method forwards to Impl, so the tables and the store stay out of the header.
Compiler::Compiler() : impl_(std::make_unique<Impl>()) {}
Compiler::~Compiler() = default;

base::Status Compiler::AddResource(std::string_view uri, value::Value document) {
  return impl_->AddResource(uri, std::move(document));
}

base::Result<Schema> Compiler::Compile(std::string_view uri) { return impl_->Compile(uri); }

void Compiler::SetLoader(Loader loader) { impl_->SetLoader(std::move(loader)); }

// This is the location recorded for the root node, the base URI and the JSON pointer joined by
// "#".
const std::string& Schema::Location() const { return root_->Location; }

namespace {

// Sets AllOfSwitch and AllOfCases of a node whose allOf members are finished.
void FindAllOfSwitch(Node& node) {
  // cases[i] stays nullopt for any member that is not a qualifying if-branch. A qualifying member
  // is an object schema whose only check is if (then adds no check bit), with no else and no need
  // for annotations. Its if schema must pin one property to a string const through ConstMember.
  // For example, if three members test kind=="a", kind=="b" and nothing, the result is AllOfSwitch
  // "kind" and cases {"a", "b", nullopt}.
  std::vector<std::optional<std::string_view>> cases(node.AllOf.size());
  std::string_view property;
  size_t switched = 0;
  for (size_t i = 0; i < node.AllOf.size(); ++i) {
    const Node& member = *node.AllOf[i];
    if (member.Shape != Node::Shape::kObject || member.Checks != kIfCheck || member.ElseSchema ||
        member.NeedsAnnotations)
      continue;
    const NamedNode* on = member.IfSchema->ConstMember;
    if (!on || !on->Node->ConstValue->IsString()) continue;
    if (switched > 0 && on->Name != property) return;  // branches on two properties: none is the switch
    property = on->Name;
    cases[i] = on->Node->ConstValue->AsString();
    ++switched;
  }
  // A single branch is not worth a switch, so at least two are required.
  if (switched < 2) return;
  node.AllOfSwitch = property;
  node.AllOfCases = std::move(cases);
}

}  // namespace

// Must be called once all fields are set. ConstMember points into Properties, so Properties must
// not be resized after this call.
void Node::Finish() {
  // Only unevaluated keywords need annotations to be collected from the sibling subschemas.
  NeedsAnnotations = UnevaluatedProperties || UnevaluatedItems;
  auto set = [&](bool present, CheckBit bit) {
    if (present) Checks |= bit;
  };
  set(Ref, kRefCheck);
  set(DynamicRef, kDynamicRefCheck);
  set(TypeBits, kTypeCheck);
  set(ConstValue != nullptr, kConstCheck);
  set(EnumValues != nullptr, kEnumCheck);
  set(Minimum || Maximum || ExclusiveMinimum || ExclusiveMaximum || MultipleOf, kNumberCheck);
  set(MinLength || MaxLength || Pattern, kStringCheck);
  set(MinProperties || MaxProperties || !Required.empty() || !Properties.empty() || !PatternProperties.empty() ||
          AdditionalProperties || PropertyNames || !DependentRequired.empty() || !DependentSchemas.empty(),
      kObjectCheck);
  set(MinItems || MaxItems || UniqueItems || !PrefixItems.empty() || Items || Contains, kArrayCheck);
  set(!AllOf.empty(), kAllOfCheck);
  set(!AnyOf.empty(), kAnyOfCheck);
  set(!OneOf.empty(), kOneOfCheck);
  set(NotSchema, kNotCheck);
  set(IfSchema, kIfCheck);
  set(UnevaluatedProperties, kUnevaluatedPropertiesCheck);
  set(UnevaluatedItems, kUnevaluatedItemsCheck);
  // A subnode still being compiled (a cycle) has no checks yet and never matches.
  bool onlyOneProperty = Checks == kObjectCheck && Properties.size() == 1 && Required.size() == 1 &&
                         Required[0] == Properties[0].Name && !MinProperties && !MaxProperties &&
                         PatternProperties.empty() && !AdditionalProperties && !PropertyNames &&
                         DependentRequired.empty() && DependentSchemas.empty() && !NeedsAnnotations;
  // This matches a schema such as {"properties":{"kind":{"const":"a"}},"required":["kind"]}, whose
  // property schema checks nothing but const. FindAllOfSwitch uses it to spot discriminated
  // branches.
  if (onlyOneProperty) {
    const Node& sub = *Properties[0].Node;
    if (sub.Shape == Shape::kObject && sub.Checks == kConstCheck && !sub.NeedsAnnotations) ConstMember = &Properties[0];
  }
  // Members of AllOf were finished earlier, because CompileSchema compiles subschemas before this
  // call, except for members still unfinished in a cycle, which have no checks and are skipped.
  FindAllOfSwitch(*this);
}

// Returns the subschema for a property name, or nullptr when the schema does not list that
// property.
const Node* Node::Property(std::string_view name) const {
  // Few properties: comparing for equality (lengths first) beats a search.
  if (Properties.size() <= 8) {
    for (const NamedNode& entry : Properties)
      if (entry.Name == name) return entry.Node;
    return nullptr;
  }
  // Relies on the sort done in CompileKeywords.
  auto it = std::lower_bound(Properties.begin(), Properties.end(), name,
                             [](const NamedNode& entry, std::string_view n) { return entry.Name < n; });
  return it != Properties.end() && it->Name == name ? it->Node : nullptr;
}

}  // namespace jsonschema
