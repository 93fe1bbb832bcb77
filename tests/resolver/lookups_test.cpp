#include "resolver/lookups.h"

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/fixture.h"
#include "model/kinds.h"
#include "resolver/resolver.h"

namespace {

using testing_model::Doc;
using testing_model::Parse;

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

}  // namespace
