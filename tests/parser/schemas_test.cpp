/*
 * Checks schema compilation. CompiledSchemas builds the built-in set once and files each schema
 * under its identifier. CompileSchema turns one YAML schema text into an identifier and a
 * validator, or into an error whose message begins with a known text.
 */
#include "parser/schemas.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace parser {
namespace {

// The comparison checks order as well as content, so SchemaMap must iterate its identifiers in
// exactly the order listed below, which is byte order.
TEST(CompiledSchemasTest, FilesTheThreeBuiltInSchemasUnderTheirIdentifiers) {
  const base::Result<SchemaMap>& schemas = CompiledSchemas();
  ASSERT_TRUE(schemas.ok()) << schemas.error().Message();
  std::vector<std::string> identifiers;
  for (const auto& [identifier, compiled] : *schemas) identifiers.push_back(identifier);
  EXPECT_EQ(identifiers,
            (std::vector<std::string>{"schemas.dorv.dev/core/v1", "schemas.dorv.dev/domain-storytelling/v1",
                                      "schemas.dorv.dev/given-when-then/v1"}));
}

// Each of eight threads records the address of the result it got. Equal addresses show that every
// caller receives the same object rather than one built for each thread.
TEST(CompiledSchemasTest, ConcurrentCallsShareOneBuild) {
  std::vector<const base::Result<SchemaMap>*> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = &CompiledSchemas(); });
  for (std::thread& thread : threads) thread.join();
  for (const auto* result : seen) EXPECT_EQ(result, &CompiledSchemas());
}

TEST(CompileSchemaTest, FilesTheSchemaUnderItsIdWithoutTheScheme) {
  auto compiled = CompileSchema("$id: https://example.test/thing/v1\ntype: object\nrequired: [name]\n");
  ASSERT_TRUE(compiled.ok()) << compiled.error().Message();
  EXPECT_EQ(compiled->first, "example.test/thing/v1");
  // An empty mapping lacks the required name, so the compiled validator must reject it.
  EXPECT_FALSE(compiled->second.IsValid(value::Value(value::Map{})));
}

TEST(CompileSchemaTest, RefusesBrokenSchemaTexts) {
  struct Case {
    const char* Text;
    const char* MessageStart;
  };
  const Case cases[] = {
      {"type: [object\n", "cannot parse schema yaml: yaml: line "},
      {"a: 1\na: 2\n", "cannot parse schema yaml: yaml: line 2: mapping key \"a\" already defined at line 1"},
      {"- type\n", "schema root is not a mapping"},
      {"", "schema root is not a mapping"},
      {"type: object\n", "schema is missing $id"},
      {"$id: 5\n", "schema $id is not a string"},
      {"$id: relative/v1\n", "cannot register schema at relative/v1: "},
      {"$id: https://example.test/bad\npattern: \"(\"\n", "cannot compile schema at https://example.test/bad: "},
  };
  for (const Case& c : cases) {
    auto compiled = CompileSchema(c.Text);
    ASSERT_FALSE(compiled.ok()) << c.Text;
    // rfind at position 0 can only match at the start. This checks that the message begins with
    // MessageStart while leaving the rest, such as parser line details, free.
    EXPECT_EQ(compiled.error().Message().rfind(c.MessageStart, 0), 0u) << compiled.error().Message();
  }
}

}  // namespace
}  // namespace parser
