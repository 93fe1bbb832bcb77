#include "resolver/lookups.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ast/field_index.h"
#include "hint/hint.h"
#include "model/fixture.h"
#include "model/kinds.h"
#include "resolver/resolver.h"

namespace {

using testing_model::Doc;
using testing_model::OneDocument;
using testing_model::Parse;
using testing_model::Where;

// Names and scopes whose parts hold slashes, so that one joined key can be
// split several ways: "d/b" + "c" and "d" + "b/c" join alike.
std::string SlashedModel() {
  return Doc("domain", "d") + Doc("domain", "d/b") + Doc("bounded-context", "b/c", "scope: {domain: d}") +
         Doc("bounded-context", "c", "scope: {domain: d/b}") + Doc("bounded-context", "k", "scope: {domain: d}") +
         Doc("aggregate", "x", "scope: {domain: d/b, boundedContext: c}") +
         Doc("aggregate", "x/y", "scope: {domain: d, boundedContext: b/c}") +
         Doc("aggregate", "y", "scope: {domain: d, boundedContext: k}") +
         Doc("dynamic-consistency-boundary", "x", "scope: {domain: d, boundedContext: k}") +
         Doc("event", "e", "scope: {domain: d, boundedContext: b/c, aggregate: x/y}") +
         Doc("event", "e", "scope: {domain: d, boundedContext: k}") +
         Doc("event", "y/e", "scope: {domain: d, boundedContext: k, aggregate: x}") +
         Doc("command", "c/1", "scope: {domain: d, boundedContext: k, aggregate: x/y}") +
         Doc("command", "c", "scope: {domain: d, boundedContext: k, dynamicConsistencyBoundary: x}") +
         Doc("read-model", "r/s", "scope: {domain: d/b, boundedContext: c}") +
         Doc("actor", "a", "scope: {domain: d, boundedContext: k}") +
         Doc("external-system", "s", "scope: {domain: d/b}") + Doc("external-system", "b/s", "scope: {domain: d}");
}

// The texts the parts of a probe are drawn from: every text of the model's keys
// and their pieces, and texts of no key.
constexpr std::string_view kTexts[] = {"",  "d",   "b",   "c",   "k", "d/b", "b/c", "x",    "y",  "x/y",
                                       "e", "y/e", "c/1", "r/s", "a", "s",   "b/s", "none", "k/x"};

const yaml::RawNode* RawOf(const auto& view) { return view ? view->Root().Raw() : nullptr; }

// Every probe of View's arity: the lookups' answer against the model's own
// lookup by the joined key.
template <class View>
void ExpectLookupsAgreeWithTheModel(const resolver::Lookups& lookups, const model::Model& m) {
  constexpr size_t kParts = model::KeyPartCount(model::RowOf<View>().Shape);
  constexpr size_t kTextCount = std::size(kTexts);
  size_t probes = 1;
  for (size_t i = 0; i < kParts; ++i) probes *= kTextCount;
  for (size_t probe = 0; probe < probes; ++probe) {
    std::array<std::string_view, kParts> parts;
    for (size_t i = 0, rest = probe; i < kParts; ++i, rest /= kTextCount) parts[i] = kTexts[rest % kTextCount];
    auto fromLookups = std::apply([&](const auto&... part) { return lookups.Find<View>(part...); }, parts);
    auto fromModel = std::apply([&](const auto&... part) { return model::LookupByKey<View>(m, part...); }, parts);
    ASSERT_EQ(RawOf(fromLookups), RawOf(fromModel))
        << model::RowOf<View>().Kind << " " << testing::PrintToString(parts);
  }
  // Every document is found by the parts its key was joined from.
  for (const auto& [key, view] : model::MapOf<View>(m)) {
    model::KeyParts parts =
        model::CoreKeyParts<model::RowOf<View>().Shape>(model::NameText(view), view.ScopeParts().Root());
    auto found = [&]<size_t... I>(std::index_sequence<I...>) { return lookups.Find<View>(parts.Part[I]...); }
    (std::make_index_sequence<kParts>());
    EXPECT_EQ(RawOf(found), view.Root().Raw()) << key;
  }
}

TEST(Lookups, EveryKindOfTheTableFindsWhatTheModelFinds) {
  std::vector<parser::ParsedFile> files;
  files.push_back(Parse("m.dorv.yaml", SlashedModel()));
  resolver::Resolution resolution = resolver::Resolve(files, 1);
  const model::Model& m = resolution.Model;
  ASSERT_EQ(m.Domains().size(), 2u);
  ASSERT_EQ(m.Events().size(), 3u);
  resolver::Lookups lookups(m.Maps(), 2);
  [&]<class... Kinds>(const std::tuple<Kinds...>*) {
    (ExpectLookupsAgreeWithTheModel<typename Kinds::ViewType>(lookups, m), ...);
  }(static_cast<const resolver::LookupKinds*>(nullptr));
}

// A suggestion as "name @file:line:column"; "" for none.
std::string Shown(const std::optional<resolver::Suggestion>& suggestion) {
  return suggestion ? suggestion->Name + " @" + Where(suggestion->Location) : "";
}

// What a field suggestion is to be, read the slow way: hint::Best over the texts
// of the mapping's keys, sorted and each once, located at the value Field finds.
std::string SlowFieldSuggestion(const ast::Node& properties, std::string_view field) {
  std::vector<std::string> names;
  for (const ast::MapEntry& entry : properties.Entries())
    if (std::optional<std::string_view> text = entry.Key.Text()) names.emplace_back(*text);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::optional<std::string> best = hint::Best(field, names);
  if (!best) return "";
  return *best + " @" + Where(properties.Field(*best).Location());
}

struct FieldAsk {
  std::string Schema;  // the root's key holding the schema
  std::string Field;
  std::string Suggested;  // as Shown gives it
};

// One worker's memo asked of several schemas in turn, each mapping's keys
// indexed once for both questions: whether the field is declared, and the
// closest property name, located at the first pair of its text.
TEST(SuggestionMemo, FieldsOfSchemasAskedInTurn) {
  OneDocument document(
      "a: {properties: {deadline: {x: 1}, deadlines: {}, 123: {n: 1}, '123': {}, deadline: {y: 1}}}\n"
      "b: {properties: {orderId: {}, orderid: {}}}\n"
      "c: {properties: [deadline]}\n"
      "d: {type: object}\n");
  const std::vector<FieldAsk> asks = {
      // deadline and deadlines are both at distance 1: the first in byte order wins.
      {"a", "dedline", "deadline @one.dorv.yaml:1:28"},
      {"b", "orderID", "orderId @one.dorv.yaml:2:27"},
      // The plain 123 is no name, but its pair is the first of the text.
      {"a", "124", "123 @one.dorv.yaml:1:56"},
      {"c", "deadline", ""},
      {"a", "deadline", ""},  // the field itself is never suggested
      {"d", "type", ""},
      {"b", "orderid", ""},
      {"a", "deadlinez", "deadline @one.dorv.yaml:1:28"},
      {"b", "ordered", "orderId @one.dorv.yaml:2:27"},
      {"absent", "x", ""},
  };
  resolver::SuggestionMemo memo;
  for (const FieldAsk& ask : asks) {
    SCOPED_TRACE(ask.Schema + " " + ask.Field);
    ast::Node properties = document.Root().Field(ask.Schema).Field("properties");
    EXPECT_EQ(memo.HasField(properties, ask.Field), properties.HasField(ask.Field));
    EXPECT_EQ(Shown(memo.SuggestField(properties, ask.Field)), ask.Suggested);
    EXPECT_EQ(ask.Suggested, SlowFieldSuggestion(properties, ask.Field));
    EXPECT_EQ(Shown(resolver::Candidates(ast::FieldIndex(properties)).Suggest(ask.Field)), ask.Suggested);
  }
}

// A kind's names are suggested at the first document, in key order, that
// carries each: "x" of d/b comes before "x" of d/c, whichever file is read first.
TEST(Candidates, KindNamesAreLocatedAtTheFirstDocumentInKeyOrder) {
  std::vector<parser::ParsedFile> files;
  files.push_back(Parse("a.dorv.yaml", Doc("domain", "d") + Doc("bounded-context", "c", "scope: {domain: d}") +
                                           Doc("aggregate", "x", "scope: {domain: d, boundedContext: c}")));
  files.push_back(Parse("b.dorv.yaml", Doc("bounded-context", "b", "scope: {domain: d}") +
                                           Doc("aggregate", "x", "scope: {domain: d, boundedContext: b}") +
                                           Doc("aggregate", "xy", "scope: {domain: d, boundedContext: b}")));
  resolver::Resolution resolution = resolver::Resolve(files, 1);
  resolver::Lookups lookups(resolution.Model.Maps(), 1);
  const resolver::Candidates& names = lookups.Names<model::AggregateView>();
  EXPECT_EQ(Shown(names.Suggest("y")), "x @b.dorv.yaml:9:7");
  EXPECT_EQ(Shown(names.Suggest("xyz")), "xy @b.dorv.yaml:14:7");
  EXPECT_EQ(Shown(names.Suggest("x")), "");
  resolver::SuggestionMemo memo;
  for (int round = 0; round < 2; ++round) EXPECT_EQ(Shown(memo.Suggest(names, "y")), "x @b.dorv.yaml:9:7");
}

}  // namespace
