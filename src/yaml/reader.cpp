#include "yaml/reader.h"

#include <yaml.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "msg/format.h"
#include "yaml/core_schema.h"

namespace yaml {

namespace {

std::string_view Chars(const yaml_char_t* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// The 1-based line holding byte `offset` of `text`; "\r\n" counts as one break.
int LineAt(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  int line = 1;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
  }
  return line;
}

// The last line that holds text: a problem found at the end of a stream that ends
// with a line break belongs to the stream's last line, not to the empty one after it.
int LastLine(std::string_view text) {
  int lines = LineAt(text, text.size());
  bool ends_with_break = !text.empty() && (text.back() == '\n' || text.back() == '\r');
  return ends_with_break && lines > 1 ? lines - 1 : lines;
}

base::Error LineError(int line, std::string_view problem) {
  if (line <= 0) return base::Error(msg::Sprintf("yaml: %s", problem));
  return base::Error(msg::Sprintf("yaml: line %d: %s", line, problem));
}

base::Error LibyamlError(const yaml_parser_t& parser, std::string_view text) {
  std::string_view problem = parser.problem ? std::string_view(parser.problem) : "cannot read the YAML stream";
  switch (parser.error) {
    case YAML_SCANNER_ERROR:
    case YAML_PARSER_ERROR:
      return LineError(std::min(static_cast<int>(parser.problem_mark.line) + 1, LastLine(text)), problem);
    case YAML_READER_ERROR:
      // Reader errors carry a byte offset, not a mark.
      if (parser.encoding == YAML_UTF8_ENCODING) return LineError(LineAt(text, parser.problem_offset), problem);
      return LineError(0, problem);
    case YAML_MEMORY_ERROR: return LineError(0, "out of memory");
    default: return LineError(0, problem);
  }
}

ScalarStyle StyleOf(yaml_scalar_style_t style) {
  switch (style) {
    case YAML_SINGLE_QUOTED_SCALAR_STYLE: return ScalarStyle::SingleQuoted;
    case YAML_DOUBLE_QUOTED_SCALAR_STYLE: return ScalarStyle::DoubleQuoted;
    case YAML_LITERAL_SCALAR_STYLE: return ScalarStyle::Literal;
    case YAML_FOLDED_SCALAR_STYLE: return ScalarStyle::Folded;
    default: return ScalarStyle::Plain;
  }
}

// The tag of a node: an explicit tag in its short form; the non-specific "!"
// gives the kind's own tag ("! 12" is text); no tag gives `untagged`.
// The implicit tags are static texts; only an explicit one is copied.
std::string_view TagOf(Document& document, const yaml_char_t* explicit_tag, std::string_view kind_tag,
                       std::string_view untagged) {
  std::string_view tag = Chars(explicit_tag);
  if (tag.empty()) return untagged;
  if (tag == "!") return kind_tag;
  return document.Keep(ShortTag(tag));
}

struct EventGuard {
  yaml_event_t event;
  ~EventGuard() { yaml_event_delete(&event); }
};

}  // namespace

struct StreamReader::State {
  std::string_view text;
  size_t fed = 0;  // bytes of `text` handed to libyaml
  yaml_parser_t parser;
  bool initialized = false;
  bool done = false;
  std::optional<base::Error> error;
  std::shared_ptr<Arena> arena;

  // Hands libyaml the stream a line at a time: its reader decodes all it was
  // given at once, so an invalid byte further on must not fail the documents
  // before it.
  static int Feed(void* data, unsigned char* buffer, size_t size, size_t* size_read) {
    auto* state = static_cast<State*>(data);
    std::string_view rest = state->text.substr(state->fed);
    size_t n = std::min(size, rest.size());
    if (const void* newline = std::memchr(rest.data(), '\n', n))
      n = static_cast<const char*>(newline) - rest.data() + 1;
    std::memcpy(buffer, rest.data(), n);
    state->fed += n;
    *size_read = n;
    return 1;
  }
};

StreamReader::StreamReader(std::string_view text) : state_(std::make_unique<State>()) {
  state_->text = text;
  // The trees take up to about ten times the bytes of their text: a first block of
  // that size holds a typical file's documents in one allocation.
  state_->arena = std::make_shared<Arena>(std::clamp<size_t>(text.size() * 10, 1024, 4 << 20));
  if (!yaml_parser_initialize(&state_->parser)) {
    state_->error = LineError(0, "out of memory");
    return;
  }
  state_->initialized = true;
  yaml_parser_set_input(&state_->parser, &State::Feed, state_.get());
}

StreamReader::~StreamReader() {
  if (state_->initialized) yaml_parser_delete(&state_->parser);
}

base::Result<std::unique_ptr<Document>> StreamReader::Next() {
  State& s = *state_;
  if (s.error) return *s.error;
  if (s.done) return std::unique_ptr<Document>();

  auto document = std::make_unique<Document>(s.arena);
  std::vector<RawNode*> open;  // the document node and the collections around the next node
  // The children of the open nodes so far, the innermost's last: where each open
  // node's children begin. A node's list is copied into the arena at its end.
  std::vector<const RawNode*> pending;
  std::vector<size_t> first_child;
  std::unordered_map<std::string_view, const RawNode*> anchors;
  auto open_node = [&](RawNode* node) {
    open.push_back(node);
    first_child.push_back(pending.size());
  };
  auto close_node = [&] {
    size_t first = first_child.back();
    document->SetChildren(open.back(), std::span<const RawNode* const>(pending.data() + first, pending.size() - first));
    pending.resize(first);
    first_child.pop_back();
    open.pop_back();
  };

  auto fail = [&](base::Error error) -> base::Error {
    s.error = std::move(error);
    return *s.error;
  };
  // A new node at the event's position, a child of the innermost open node.
  auto add = [&](NodeType type, const yaml_event_t& event, const yaml_char_t* anchor) {
    RawNode* node = document->NewNode();
    node->type = type;
    node->line = static_cast<int>(event.start_mark.line) + 1;
    node->column = static_cast<int>(event.start_mark.column) + 1;
    if (!open.empty()) pending.push_back(node);
    if (anchor) {
      // Registered before the node's content, as libyaml's own loader does, so an
      // alias inside the node refers to it; the decoder refuses such cycles.
      node->anchor = document->Keep(Chars(anchor));
      anchors[node->anchor] = node;
    }
    return node;
  };

  for (;;) {
    EventGuard guard;
    if (!yaml_parser_parse(&s.parser, &guard.event)) return fail(LibyamlError(s.parser, s.text));
    const yaml_event_t& event = guard.event;
    switch (event.type) {
      case YAML_STREAM_END_EVENT: s.done = true; return std::unique_ptr<Document>();
      case YAML_DOCUMENT_START_EVENT: {
        RawNode* root = add(NodeType::Document, event, nullptr);
        document->SetRoot(root);
        open_node(root);
        break;
      }
      case YAML_DOCUMENT_END_EVENT:
        while (!open.empty()) close_node();
        return document;
      case YAML_MAPPING_START_EVENT:
      case YAML_SEQUENCE_START_EVENT: {
        bool mapping = event.type == YAML_MAPPING_START_EVENT;
        RawNode* node = add(mapping ? NodeType::Mapping : NodeType::Sequence, event,
                            mapping ? event.data.mapping_start.anchor : event.data.sequence_start.anchor);
        std::string_view kind_tag = mapping ? "!!map" : "!!seq";
        node->tag = TagOf(*document, mapping ? event.data.mapping_start.tag : event.data.sequence_start.tag, kind_tag,
                          kind_tag);
        open_node(node);
        if (open.size() - 1 > static_cast<size_t>(kMaxDepth))
          return fail(LineError(node->line, msg::Sprintf("document is nested more than %d levels deep", kMaxDepth)));
        break;
      }
      case YAML_MAPPING_END_EVENT:
      case YAML_SEQUENCE_END_EVENT: close_node(); break;
      case YAML_SCALAR_EVENT: {
        const auto& scalar = event.data.scalar;
        RawNode* node = add(NodeType::Scalar, event, scalar.anchor);
        node->value = document->Keep(std::string_view(reinterpret_cast<const char*>(scalar.value), scalar.length));
        node->style = StyleOf(scalar.style);
        bool plain = node->style == ScalarStyle::Plain;
        node->tag = TagOf(*document, scalar.tag, "!!str", plain ? ResolvePlainTag(node->value) : "!!str");
        break;
      }
      case YAML_ALIAS_EVENT: {
        RawNode* node = add(NodeType::Alias, event, nullptr);
        node->value = document->Keep(Chars(event.data.alias.anchor));
        auto target = anchors.find(node->value);
        if (target == anchors.end())
          return fail(LineError(node->line, msg::Sprintf("unknown anchor %q referenced", node->value)));
        node->target = target->second;
        break;
      }
      default:  // stream start, no event
        break;
    }
  }
}

base::Result<std::vector<std::unique_ptr<Document>>> ReadAll(std::string_view text) {
  StreamReader reader(text);
  std::vector<std::unique_ptr<Document>> documents;
  for (;;) {
    auto next = reader.Next();
    if (!next.ok()) return next.error();
    if (!*next) return documents;
    documents.push_back(std::move(*next));
  }
}

}  // namespace yaml
