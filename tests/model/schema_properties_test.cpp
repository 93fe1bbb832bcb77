// SchemaProperties answers what SchemaView::HasProperty answers, however the
// asks of several schemas interleave.

#include "model/schema_properties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/fixture.h"
#include "model/views.h"

namespace {

using testing_model::OneDocument;

// One question put to both lookups: the root key naming the schema, the property name asked for,
// and whether that name counts as declared.
struct Ask {
  std::string Schema;  // the root's key holding the schema
  std::string Name;
  bool Declared;
};

// The asks switch between schemas and repeat ("declares", "a") at the end, so any answer
// SchemaProperties keeps from an earlier ask must still match a fresh SchemaView. The "twice"
// schema repeats its properties key, and only the first one counts: "c" in the second is not
// declared. A properties value that is a list, a schema that is only a text, a missing root key,
// and the keyword "properties" itself all answer false.
TEST(SchemaProperties, AnswersAsHasPropertyDoes) {
  OneDocument document(
      "declares: {type: object, properties: {a: {}, b: {}}}\n"
      "twice: {properties: {a: {}}, properties: {c: {}}}\n"
      "listed: {properties: [a]}\n"
      "bare: {type: object}\n"
      "text: a\n");
  const std::vector<Ask> asks = {
      {"declares", "a", true}, {"twice", "a", true},    {"declares", "c", false}, {"twice", "c", false},
      {"declares", "b", true}, {"listed", "a", false},  {"bare", "a", false},     {"text", "a", false},
      {"absent", "a", false},  {"declares", "", false}, {"declares", "a", true},  {"twice", "properties", false},
  };
  // One instance serves every ask, so whatever it holds carries from one ask to the next.
  model::SchemaProperties properties;
  for (const Ask& ask : asks) {
    // For "absent" the root has no such key, so the schema node is whatever Field gives for a
    // missing key.
    ast::Node schema = document.Root().Field(ask.Schema);
    EXPECT_EQ(model::SchemaView(schema).HasProperty(ask.Name), ask.Declared) << ask.Schema << " " << ask.Name;
    EXPECT_EQ(properties.HasProperty(schema, ask.Name), ask.Declared) << ask.Schema << " " << ask.Name;
  }
}

}  // namespace
