#include "yaml/reader.h"

#include <yaml.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <absl/container/flat_hash_map.h>
#include <absl/strings/string_view.h>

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
  bool endsWithBreak = !text.empty() && (text.back() == '\n' || text.back() == '\r');
  return endsWithBreak && lines > 1 ? lines - 1 : lines;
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
    case YAML_SINGLE_QUOTED_SCALAR_STYLE: return ScalarStyle::kSingleQuoted;
    case YAML_DOUBLE_QUOTED_SCALAR_STYLE: return ScalarStyle::kDoubleQuoted;
    case YAML_LITERAL_SCALAR_STYLE: return ScalarStyle::kLiteral;
    case YAML_FOLDED_SCALAR_STYLE: return ScalarStyle::kFolded;
    default: return ScalarStyle::kPlain;
  }
}

// The tag of a node: an explicit tag in its short form; the non-specific "!"
// gives the kind's own tag ("! 12" is text); no tag gives `untagged`.
std::string TagOf(const yaml_char_t* explicitTag, std::string_view kindTag, std::string_view untagged) {
  std::string_view tag = Chars(explicitTag);
  if (tag.empty()) return std::string(untagged);
  if (tag == "!") return std::string(kindTag);
  return ShortTag(tag);
}

struct EventGuard {
  yaml_event_t Event;
  ~EventGuard() { yaml_event_delete(&Event); }
};

}  // namespace

namespace {

bool PrintableAsciiByte(unsigned char c) { return (c >= 0x20 && c < 0x7f) || c == '\n' || c == '\r' || c == '\t'; }

constexpr uint64_t kOnes = 0x0101010101010101ull, kLow7 = 0x7f7f7f7f7f7f7f7full, kHigh = 0x8080808080808080ull;

// The high bit of every byte of `word` that equals `c`, and of no other byte.
uint64_t BytesEqual(uint64_t word, unsigned char c) {
  uint64_t diff = word ^ (c * kOnes);
  return ~(((diff & kLow7) + kLow7) | diff) & kHigh;
}

// True when every byte is a printable ASCII character, a tab or a line break:
// libyaml's reader accepts all of such a text. Sixteen bytes at a time where the
// processor has the instructions, else eight.
bool AllPrintableAscii(std::string_view text) {
  size_t i = 0;
#ifdef __SSE2__
  const __m128i space = _mm_set1_epi8(0x20), del = _mm_set1_epi8(0x7f);
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), tab = _mm_set1_epi8('\t');
  for (; i + 16 <= text.size(); i += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    // Compared as signed bytes, every byte of 0x80 or more is below the space too.
    __m128i bad = _mm_or_si128(_mm_cmplt_epi8(bytes, space), _mm_cmpeq_epi8(bytes, del));
    __m128i breaks =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)), _mm_cmpeq_epi8(bytes, tab));
    if (_mm_movemask_epi8(_mm_andnot_si128(breaks, bad)) != 0) return false;
  }
#endif
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (word & kHigh) return false;
    // With every high bit clear, adding 0x60 sets a byte's high bit exactly when
    // the byte is 0x20 or more.
    uint64_t belowSpace = ~(word + 0x60 * kOnes) & kHigh;
    uint64_t breaks = BytesEqual(word, '\n') | BytesEqual(word, '\r') | BytesEqual(word, '\t');
    if ((belowSpace & ~breaks) | BytesEqual(word, 0x7f)) return false;
  }
  for (; i < text.size(); ++i)
    if (!PrintableAsciiByte(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

// The bytes up to and including the first line break of `text` (LF, CR, or CR LF
// when both are there), or all of it when it holds none.
size_t LineLength(std::string_view text) {
  size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos) return text.size();
  if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') return end + 2;
  return end + 1;
}

// Hands libyaml the stream a line at a time: its reader decodes all it was given
// at once, so an invalid byte further on must not fail the documents before it.
// A text its reader accepts throughout goes in as large pieces as it asks for.
struct Input {
  explicit Input(std::string_view text) : Text(text), ByLine(!AllPrintableAscii(text)) {}

  std::string_view Text;
  bool ByLine;
  size_t Fed = 0;  // bytes of `text` handed to libyaml

  static int Feed(void* data, unsigned char* buffer, size_t size, size_t* sizeRead) {
    auto* input = static_cast<Input*>(data);
    std::string_view rest = input->Text.substr(input->Fed);
    size_t n = std::min(size, rest.size());
    if (input->ByLine) n = LineLength(rest.substr(0, n));
    std::memcpy(buffer, rest.data(), n);
    input->Fed += n;
    *sizeRead = n;
    return 1;
  }
};

// The libyaml whose yaml_parser_t ResetParser was written against: the build
// requires it (DORV_LIBYAML_VERSION in the top-level CMakeLists.txt).
constexpr int kResetLibyaml[] = {DORV_LIBYAML_VERSION_MAJOR, DORV_LIBYAML_VERSION_MINOR, DORV_LIBYAML_VERSION_PATCH};

// Sets a parser back to the state yaml_parser_initialize leaves it in, keeping
// the buffers it allocated, wherever its stream stopped: at its end, at an
// error, or after the documents a reader wanted (a schema's revision is read
// from the first document alone). It knows libyaml's own code, so it runs only
// with the libyaml it was written for (kResetLibyaml); it relies on these
// fields of yaml_parser_t:
//  - raw_buffer and buffer (start, end, pointer, last), the tokens queue
//    (start, end, head, tail) and the stacks indents, simple_keys, states,
//    marks and tag_directives (start, end, top): the only memory
//    yaml_parser_initialize allocates, kept here and emptied;
//  - the tokens still queued (a stream stopped early leaves some) and each tag
//    directive's handle and prefix: what yaml_parser_delete frees besides
//    those buffers, freed here the same way;
//  - every other field, read_handler among them (yaml_parser_set_input
//    requires it unset), zero after yaml_parser_initialize, and owning nothing
//    between two calls of yaml_parser_parse (aliases and document belong to
//    libyaml's loader, which is not used): cleared here.
void ResetParser(yaml_parser_t& parser) {
  while (parser.tokens.head != parser.tokens.tail) yaml_token_delete(parser.tokens.head++);
  while (parser.tag_directives.top != parser.tag_directives.start) {
    --parser.tag_directives.top;
    std::free(parser.tag_directives.top->handle);
    std::free(parser.tag_directives.top->prefix);
  }
  auto rawBuffer = parser.raw_buffer;
  auto buffer = parser.buffer;
  auto tokens = parser.tokens;
  auto indents = parser.indents;
  auto simpleKeys = parser.simple_keys;
  auto states = parser.states;
  auto marks = parser.marks;
  auto tagDirectives = parser.tag_directives;
  std::memset(&parser, 0, sizeof parser);
  parser.raw_buffer = {rawBuffer.start, rawBuffer.end, rawBuffer.start, rawBuffer.start};
  parser.buffer = {buffer.start, buffer.end, buffer.start, buffer.start};
  parser.tokens = {tokens.start, tokens.end, tokens.start, tokens.start};
  parser.indents = {indents.start, indents.end, indents.start};
  parser.simple_keys = {simpleKeys.start, simpleKeys.end, simpleKeys.start};
  parser.states = {states.start, states.end, states.start};
  parser.marks = {marks.start, marks.end, marks.start};
  parser.tag_directives = {tagDirectives.start, tagDirectives.end, tagDirectives.start};
}

std::atomic<int> forcedReuse{-1};  // the ParserReuse a test forced, or -1 for none

// Reset in place only under the libyaml ResetParser knows; the one this process
// runs with may be another than the one it was built against.
ParserReuse ReuseInThisProcess() {
  int forced = forcedReuse.load(std::memory_order_relaxed);
  if (forced >= 0) return static_cast<ParserReuse>(forced);
  static const ParserReuse kByVersion = [] {
    int major = 0, minor = 0, patch = 0;
    yaml_get_version(&major, &minor, &patch);
    return ParserReuseFor(major, minor, patch);
  }();
  return kByVersion;
}

// The parser a thread keeps from stream to stream: setting one up allocates
// some 64 KiB of buffers, too much to allocate, touch and free again for each
// of thousands of small files.
struct SpareParser {
  yaml_parser_t Handle;
  bool Ready = false;  // initialized, and in its first state unless in use
  bool InUse = false;
  ~SpareParser() {
    if (Ready) yaml_parser_delete(&Handle);
  }

  // Makes the parser ready for the next stream once a stream is done with it.
  void Release() {
    InUse = false;
    if (ReuseInThisProcess() == ParserReuse::kResetInPlace) {
      ResetParser(Handle);
    } else {
      yaml_parser_delete(&Handle);  // the next stream initializes it anew
      Ready = false;
    }
  }
};
thread_local SpareParser spareParser;

// A parser reading `input`: the thread's spare one, or one of its own while the
// spare is in use.
class Parser {
 public:
  explicit Parser(Input& input) {
    if (!spareParser.InUse) {
      if (!spareParser.Ready) spareParser.Ready = yaml_parser_initialize(&spareParser.Handle);
      if (spareParser.Ready) {
        handle_ = &spareParser.Handle;
        spareParser.InUse = true;
      }
    } else if (yaml_parser_initialize(&own_)) {
      handle_ = &own_;
    }
    if (handle_) yaml_parser_set_input(handle_, &Input::Feed, &input);
  }
  ~Parser() {
    if (handle_ == &spareParser.Handle) {
      spareParser.Release();
    } else if (handle_) {
      yaml_parser_delete(handle_);
    }
  }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // Null when no parser could be set up (out of memory).
  yaml_parser_t* Handle() const { return handle_; }

 private:
  yaml_parser_t* handle_ = nullptr;
  yaml_parser_t own_;
};

// Reads one stream's events into a tree, a document at a time.
class Reader {
 public:
  Reader(std::string_view text, TreeBuilder& tree) : text_(text), tree_(tree) { Swap(spareBuffers); }
  ~Reader() {
    Clear();
    // Lists that one huge collection grew are freed rather than kept for the thread's next file.
    if (CapacityBytes() <= kMaxKeptWorkingBytes) Swap(spareBuffers);
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // True after a document was read, false at the end of the stream.
  base::Result<bool> NextDocument(yaml_parser_t& parser) {
    Clear();
    for (;;) {
      EventGuard guard;
      if (!yaml_parser_parse(&parser, &guard.Event)) return LibyamlError(parser, text_);
      const yaml_event_t& event = guard.Event;
      switch (event.type) {
        case YAML_STREAM_END_EVENT: return false;
        case YAML_DOCUMENT_START_EVENT: {
          uint32_t root = Add(NodeType::kDocument, event, nullptr);
          Open(root);
          break;
        }
        case YAML_DOCUMENT_END_EVENT:
          while (!open_.empty()) Close();
          tree_.AddDocument(document_);
          return true;
        case YAML_MAPPING_START_EVENT:
        case YAML_SEQUENCE_START_EVENT: {
          bool mapping = event.type == YAML_MAPPING_START_EVENT;
          uint32_t node = Add(mapping ? NodeType::kMapping : NodeType::kSequence, event,
                              mapping ? event.data.mapping_start.anchor : event.data.sequence_start.anchor);
          const yaml_char_t* tag = mapping ? event.data.mapping_start.tag : event.data.sequence_start.tag;
          if (!Chars(tag).empty()) {
            std::string_view kindTag = mapping ? "!!map" : "!!seq";
            tree_.SetTag(node, TagOf(tag, kindTag, kindTag));
          }
          Open(node);
          if (open_.size() - 1 > static_cast<size_t>(kMaxDepth))
            return LineError(static_cast<int>(tree_.NodeAt(node).Line),
                             msg::Sprintf("document is nested more than %d levels deep", kMaxDepth));
          break;
        }
        case YAML_MAPPING_END_EVENT:
        case YAML_SEQUENCE_END_EVENT: Close(); break;
        case YAML_SCALAR_EVENT: {
          const auto& scalar = event.data.scalar;
          uint32_t node = Add(NodeType::kScalar, event, scalar.anchor);
          std::string_view text(reinterpret_cast<const char*>(scalar.value), scalar.length);
          // Keys, scopes and names recur in every document of a file: each short
          // text is kept once.
          tree_.SetSharedText(node, text);
          ScalarStyle style = StyleOf(scalar.style);
          tree_.NodeAt(node).Style = style;
          if (!Chars(scalar.tag).empty())
            tree_.SetTag(node, TagOf(scalar.tag, "!!str", ""));
          else
            tree_.NodeAt(node).Tag = CoreTagCode(style == ScalarStyle::kPlain ? ResolvePlainTag(text) : "!!str");
          break;
        }
        case YAML_ALIAS_EVENT: {
          uint32_t node = Add(NodeType::kAlias, event, nullptr);
          std::string_view name = Chars(event.data.alias.anchor);
          auto target = anchors_.find(absl::string_view(name.data(), name.size()));
          if (target == anchors_.end())
            return LineError(static_cast<int>(tree_.NodeAt(node).Line),
                             msg::Sprintf("unknown anchor %q referenced", name));
          tree_.SetAlias(node, name, target->second);
          break;
        }
        default:  // stream start, no event
          break;
      }
    }
  }

 private:
  // A new node at the event's position, a child of the innermost open node.
  uint32_t Add(NodeType type, const yaml_event_t& event, const yaml_char_t* anchor) {
    uint32_t node = tree_.Add(type, static_cast<uint32_t>(event.start_mark.line) + 1,
                              static_cast<uint32_t>(event.start_mark.column) + 1);
    if (type == NodeType::kDocument) document_ = node;
    if (!open_.empty()) pending_.push_back(node);
    if (anchor) AddAnchor(node, Chars(anchor));
    return node;
  }

  // Registered before the node's content, as libyaml's own loader does, so an
  // alias inside the node refers to it; the decoder refuses such cycles. Out of
  // line: few nodes have an anchor, and Add, which every node goes through,
  // stays small enough to be inlined.
  [[gnu::noinline]] void AddAnchor(uint32_t node, std::string_view name) {
    tree_.SetAnchor(node, name);
    anchors_[absl::string_view(name.data(), name.size())] = node;
  }

  void Open(uint32_t node) {
    open_.push_back(node);
    firstChild_.push_back(pending_.size());
  }

  // The innermost open node's children are complete: they go to the tree's child list.
  void Close() {
    size_t first = firstChild_.back();
    tree_.SetChildren(open_.back(), std::span<const uint32_t>(pending_.data() + first, pending_.size() - first));
    pending_.resize(first);
    firstChild_.pop_back();
    open_.pop_back();
  }

  // The working lists of the reader before, so that reading file after file on
  // a thread allocates them once.
  struct Buffers {
    std::vector<uint32_t> Open;
    std::vector<uint32_t> Pending;
    std::vector<size_t> FirstChild;
  };
  static thread_local Buffers spareBuffers;

  size_t CapacityBytes() const {
    return open_.capacity() * sizeof(open_[0]) + pending_.capacity() * sizeof(pending_[0]) +
           firstChild_.capacity() * sizeof(firstChild_[0]);
  }

  void Swap(Buffers& buffers) {
    open_.swap(buffers.Open);
    pending_.swap(buffers.Pending);
    firstChild_.swap(buffers.FirstChild);
  }

  void Clear() {
    open_.clear();
    pending_.clear();
    firstChild_.clear();
    anchors_.clear();
  }

  std::string_view text_;
  TreeBuilder& tree_;
  uint32_t document_ = 0;
  std::vector<uint32_t> open_;  // the document node and the collections around the next node
  // The children of the open nodes so far, the innermost's last, and where each
  // open node's children begin.
  std::vector<uint32_t> pending_;
  std::vector<size_t> firstChild_;
  absl::flat_hash_map<std::string, uint32_t> anchors_;
};

thread_local Reader::Buffers Reader::spareBuffers;

}  // namespace

ParserReuse ParserReuseFor(int major, int minor, int patch) {
  const int running[] = {major, minor, patch};
  return std::equal(std::begin(running), std::end(running), std::begin(kResetLibyaml)) ? ParserReuse::kResetInPlace
                                                                                       : ParserReuse::kRecreate;
}

void ForceParserReuse(std::optional<ParserReuse> reuse) {
  forcedReuse.store(reuse ? static_cast<int>(*reuse) : -1, std::memory_order_relaxed);
}

Stream ReadStream(std::string_view text, size_t limit) {
  TreeBuilder builder;
  Stream stream;
  Input input(text);
  Parser parser(input);
  if (!parser.Handle()) {
    stream.Error = LineError(0, "out of memory");
  } else {
    Reader reader(text, builder);
    for (size_t read = 0; read < limit; ++read) {
      base::Result<bool> next = reader.NextDocument(*parser.Handle());
      if (!next.ok()) {
        stream.Error = next.error();
        break;
      }
      if (!*next) break;
    }
  }
  stream.Tree = builder.Finish();
  return stream;
}

base::Result<std::vector<std::unique_ptr<Document>>> ReadAll(std::string_view text) {
  Stream stream = ReadStream(text);
  if (stream.Error) return *stream.Error;
  std::vector<std::unique_ptr<Document>> documents;
  for (size_t i = 0; i < stream.Tree->Documents().size(); ++i)
    documents.push_back(std::make_unique<Document>(stream.Tree, stream.Tree->Document(i)));
  return documents;
}

}  // namespace yaml
