// Marking the tree with findings and drawing it.
#include "tree/render.h"

#include "base/workers.h"
#include "several_cpus.h"
#include "tree/annotate.h"
#include "tree/fixture.h"

namespace {

using tree_testing::Doc;
using tree_testing::Lines;

class RenderTest : public tree_testing::TreeTest {};

// place-order is declared before cancel-order, yet the outlines below list cancel-order first, so
// siblings are drawn in name order, not in document order.
std::string Ordering() {
  return Doc("domain", "sales") + Doc("bounded-context", "ordering", "scope: {domain: sales}") +
         Doc("aggregate", "order", "scope: {domain: sales, boundedContext: ordering}") +
         Doc("command", "place-order", "scope: {domain: sales, boundedContext: ordering, aggregate: order}") +
         Doc("command", "cancel-order", "scope: {domain: sales, boundedContext: ordering, aggregate: order}");
}

// A child that is not last gets the tee connector and the last child gets the corner, and each
// level moves three columns to the right. A node's statistic follows its header after two spaces,
// as "2 cmd" for the two commands of order.
TEST_F(RenderTest, DrawsNestedElementsWithConnectors) {
  EXPECT_EQ(Outline(Build(Ordering())), (Lines{
                                            "domain sales  1 bc",
                                            "\u2514\u2500 bounded-context ordering  1 agg",
                                            "   \u2514\u2500 aggregate order  2 cmd",
                                            "      \u251c\u2500 command cancel-order",
                                            "      \u2514\u2500 command place-order",
                                        }));
}

// Domain b is given first and drawn last, so roots are sorted by name too. A root has no connector
// and takes no column, so no vertical bar runs down beside a's children before b.
TEST_F(RenderTest, TopLevelDomainsHaveNoConnectorAndNoBarBetweenThem) {
  EXPECT_EQ(Outline(Build(Doc("domain", "b") + Doc("domain", "a") + Doc("bounded-context", "x", "scope: {domain: a}"))),
            (Lines{"domain a  1 bc", "\u2514\u2500 bounded-context x", "domain b"}));
}

TEST_F(RenderTest, DetailLinesStartInTheColumnOfTheChildren) {
  std::string language = "ubiquitousLanguage: [{term: t, definition: d}]";
  // Details are built here, but Render draws them only when its own switch asks for them, as the
  // check at the end shows.
  tree::NodePtr root = Build(
      Doc("domain", "sales") + Doc("bounded-context", "a", "scope: {domain: sales}\n" + language) +
          Doc("bounded-context", "b", "scope: {domain: sales}\n" + language) +
          Doc("aggregate", "order", "scope: {domain: sales, boundedContext: a}\ninvariants: [{name: n, rule: r}]"),
      true);
  // Detail text starts in the column where the names of the node's children start. That is column
  // 6 for context a, the same as aggregate order, and column 9 for order. The bar under a runs on
  // through all of a's rows because b follows it.
  EXPECT_EQ(Outline(root, true), (Lines{
                                     "domain sales  2 bc",
                                     "\u251c\u2500 bounded-context a  1 agg",
                                     "\u2502     term \"t\": d",
                                     "\u2502  \u2514\u2500 aggregate order  1 inv",
                                     "\u2502        invariant \"n\": r",
                                     "\u2514\u2500 bounded-context b",
                                     "      term \"t\": d",
                                 }));
  // The lines are built but not drawn unless asked for.
  EXPECT_EQ(Outline(root, false).size(), 4u);
}

// The node is made by hand, with no model behind it. One empty tag still prints "()". Tags are
// joined with a comma, the severity mark follows one space after them, and the stats follow two
// spaces after that.
TEST_F(RenderTest, HeaderShowsTagsMarkAndStats) {
  tree::Node node;
  node.Kind = "subdomain";
  node.Name = "core";
  node.Tags = {""};
  EXPECT_EQ(tree::FormatHeader(node, false), "subdomain core ()");
  node.Tags = {"as-is", "pure"};
  node.Severity = tree::Severity::kError;
  node.Stats = {"a", "b"};
  EXPECT_EQ(tree::FormatHeader(node, false), "subdomain core (as-is, pure) \u2717  a \u00b7 b");
  node.Severity = tree::Severity::kWarning;
  EXPECT_EQ(tree::FormatHeader(node, false), "subdomain core (as-is, pure) \u26a0  a \u00b7 b");
  // Colour wraps each part in its own SGR code and a reset: the kind is cyan, the name bold, the
  // tags and stats dim, and a warning mark yellow. The spaces between parts stay outside the
  // codes.
  EXPECT_EQ(tree::FormatHeader(node, true),
            "\x1b[36msubdomain\x1b[0m \x1b[1mcore\x1b[0m \x1b[2m(as-is, pure)\x1b[0m \x1b[33m\u26a0\x1b[0m  "
            "\x1b[2ma \u00b7 b\x1b[0m");
  // An empty name still gets its bold code and reset with nothing between them. Empty tags and
  // stats drop out together with their separators, and the error mark is red.
  node.Name = "";
  node.Tags = {};
  node.Stats = {};
  node.Severity = tree::Severity::kError;
  EXPECT_EQ(tree::FormatHeader(node, true), "\x1b[36msubdomain\x1b[0m \x1b[1m\x1b[0m \x1b[31m\u2717\x1b[0m");
}

TEST_F(RenderTest, ColourLeavesConnectorsPlainAndDimsDetails) {
  tree::NodePtr root = Build(Doc("domain", "d") + Doc("subdomain", "s", "scope: {domain: d}\ndescription: x"), true);
  // Connectors and indentation stay uncoloured, and a detail line is dimmed as a whole. The
  // subdomain has no type, so its one empty tag shows as a dim "()".
  EXPECT_EQ(tree::Render(root.get(), true, true),
            "\x1b[36mdomain\x1b[0m \x1b[1md\x1b[0m  \x1b[2m1 sub\x1b[0m\n"
            "\u2514\u2500 \x1b[36msubdomain\x1b[0m \x1b[1ms\x1b[0m \x1b[2m()\x1b[0m\n"
            "      \x1b[2mdescription: x\x1b[0m\n");
}

// Model text cannot drive the terminal: its control characters are escaped, while
// the renderer's own colour codes stay around it.
TEST_F(RenderTest, ControlCharactersOfTheModelAreEscapedInsideTheColours) {
  tree::Node node;
  node.Kind = "domain";
  // The ESC in the name, the BEL in a tag and the CR in a stat come out as the literal text \x1b,
  // \a and \r, inside the renderer's real colour codes.
  node.Name = "red\x1b[31m";
  node.Tags = {"bell\a"};
  node.Stats = {"cr\r"};
  node.Lines = {
      "csi \xc2\x9b"
      "2J, tab\tand\nline"};
  EXPECT_EQ(tree::Render(&node, true, true),
            "\x1b[36mdomain\x1b[0m \x1b[1mred\\x1b[31m\x1b[0m \x1b[2m(bell\\a)\x1b[0m  \x1b[2mcr\\r\x1b[0m\n"
            "   \x1b[2mcsi \\u009b2J, tab\tand\nline\x1b[0m\n");
}

TEST_F(RenderTest, EmptyModelAndAbsentNodeDrawNothing) {
  // A model whose only document names an undeclared domain draws as the empty string. A null node
  // draws as the empty string too, in any mode.
  EXPECT_EQ(tree::Render(Build(Doc("subdomain", "s", "scope: {domain: gone}")).get(), false, false), "");
  EXPECT_EQ(tree::Render(nullptr, true, true), "");
}

TEST_F(RenderTest, SelectedNodeIsDrawnWithoutConnector) {
  tree::NodePtr root = Build(Ordering());
  base::Result<tree::NodePtr> ordering = tree::Narrow(root, {"sales", "ordering"});
  ASSERT_TRUE(ordering.ok());
  // The selected context is drawn first with no connector, as a root would be, and it keeps its
  // statistic.
  EXPECT_EQ(Outline(*ordering)[0], "bounded-context ordering  1 agg");
}

// Subtrees are built and drawn on the workers; what comes out is what one
// thread makes, for the whole tree and for a part of it.
TEST_F(RenderTest, WorkersBuildAndDrawWhatOneThreadDoes) {
  DORV_SKIP_WITHOUT_SEVERAL_CPUS();
  // The limit goes back to 0 before each return, since a failed EXPECT does not leave the lambda.
  auto draw = [&](size_t workers, const std::vector<std::string>& path, bool withDetails) {
    base::LimitWorkers(workers);
    tree::NodePtr root = Build(tree_testing::ManyDomains(), withDetails);
    base::Result<tree::NodePtr> selected = tree::Narrow(root, path);
    EXPECT_TRUE(selected.ok());
    // A failed Narrow yields empty text, so the comparisons below still run.
    std::string text = selected.ok() ? tree::Render(selected->get(), true, withDetails) : "";
    base::LimitWorkers(0);
    return text;
  };
  const std::vector<std::vector<std::string>> paths = {{}, {"d2"}, {"d2", "c1"}, {"d1", "c3", "a0"}};
  for (const std::vector<std::string>& path : paths) {
    for (bool withDetails : {false, true}) {
      SCOPED_TRACE(testing::PrintToString(path) + (withDetails ? " with details" : ""));
      // One worker gives the reference output. It must not be empty, or two empty outputs would
      // compare equal and prove nothing.
      const std::string alone = draw(1, path, withDetails);
      EXPECT_FALSE(alone.empty());
      EXPECT_EQ(draw(0, path, withDetails), alone);
      EXPECT_EQ(draw(3, path, withDetails), alone);
    }
  }
}

class AnnotateTest : public tree_testing::TreeTest {
 protected:
  // Only the severity and the location are set; every other field keeps its default.
  static diag::Diagnostic Finding(diag::Severity severity, std::string file, int line, int column) {
    diag::Diagnostic diagnostic;
    diagnostic.Severity = severity;
    diagnostic.Location = {std::move(file), line, column};
    return diagnostic;
  }
};

TEST_F(AnnotateTest, WorstFindingBubblesUpAndIsNeverLowered) {
  tree::NodePtr root = Build(Ordering());
  // The locations are read from the built nodes, so the findings hit them exactly, whatever lines
  // Doc emits.
  const diag::Location order = At(root, {"sales", "ordering", "order"}).Location;
  const diag::Location place = At(root, {"sales", "ordering", "order", "place-order"}).Location;
  // The error stays on order even though a warning follows it, and it bubbles up to ordering and
  // sales. place-order keeps its own warning.
  tree::Annotate(root, {Finding(diag::Severity::kError, order.File, order.Line, order.Column),
                        Finding(diag::Severity::kWarning, order.File, order.Line, order.Column),
                        Finding(diag::Severity::kWarning, place.File, place.Line, place.Column)});
  EXPECT_EQ(Outline(root), (Lines{
                               "domain sales \u2717  1 bc",
                               "\u2514\u2500 bounded-context ordering \u2717  1 agg",
                               "   \u2514\u2500 aggregate order \u2717  2 cmd",
                               "      \u251c\u2500 command cancel-order",
                               "      \u2514\u2500 command place-order \u26a0",
                           }));
}

TEST_F(AnnotateTest, FindingLandsOnTheNameAtOrAboveItsLine) {
  // Two documents in one file: the domain's name on line 4, the subdomain's on 8.
  std::string text = Doc("domain", "sales") + Doc("subdomain", "core", "scope: {domain: sales}\ntype: core");
  using tree::Severity;
  struct Case {
    std::string Label;
    diag::Diagnostic Finding;
    Severity Domain, Subdomain;
  };
  for (const Case& c : std::vector<Case>{
           {"below a name, on its element", Finding(diag::Severity::kWarning, "m.dorv.yaml", 10, 1), Severity::kWarning,
            Severity::kWarning},
           {"on the kind line of the second document, on the first",
            Finding(diag::Severity::kWarning, "m.dorv.yaml", 7, 1), Severity::kWarning, Severity::kNone},
           {"above every name, nowhere", Finding(diag::Severity::kError, "m.dorv.yaml", 3, 1), Severity::kNone,
            Severity::kNone},
           {"the name's column does not matter", Finding(diag::Severity::kError, "m.dorv.yaml", 8, 1), Severity::kError,
            Severity::kError},
           {"another file, nowhere", Finding(diag::Severity::kError, "other.dorv.yaml", 8, 7), Severity::kNone,
            Severity::kNone},
           {"info leaves no mark", Finding(diag::Severity::kInfo, "m.dorv.yaml", 8, 7), Severity::kNone,
            Severity::kNone},
           {"no location matches the undrawn root", Finding(diag::Severity::kError, "", 0, 0), Severity::kNone,
            Severity::kNone},
       }) {
    // The tree is rebuilt for each case so that an earlier case's marks do not carry over.
    tree::NodePtr root = Build(text);
    tree::Annotate(root, {c.Finding});
    EXPECT_EQ(At(root, {"sales"}).Severity, c.Domain) << c.Label;
    EXPECT_EQ(At(root, {"sales", "core"}).Severity, c.Subdomain) << c.Label;
  }
}

TEST_F(AnnotateTest, ContextMappingCopies) {
  std::string text = Doc("domain", "a") + Doc("domain", "b") +
                     Doc("context-mapping", "m", "type: partnership\nparticipants: [{domain: a}, {domain: b}]");
  tree::NodePtr exact = Build(text);
  const diag::Location name = At(exact, {"a", "m"}).Location;
  // The finding sits exactly on the location read from the copy under a, yet the error lands on
  // the copy under b.
  tree::Annotate(exact, {Finding(diag::Severity::kError, name.File, name.Line, name.Column)});
  EXPECT_EQ(At(exact, {"a", "m"}).Severity, tree::Severity::kNone);
  EXPECT_EQ(At(exact, {"b", "m"}).Severity, tree::Severity::kError);

  tree::NodePtr nearest = Build(text);
  // One line below the name, the nearest name above is used instead, and that lookup marks the
  // copy under a.
  tree::Annotate(nearest, {Finding(diag::Severity::kError, name.File, name.Line + 1, 1)});
  EXPECT_EQ(At(nearest, {"a", "m"}).Severity, tree::Severity::kError);
  EXPECT_EQ(At(nearest, {"b", "m"}).Severity, tree::Severity::kNone);
}

// Only the files of errors and warnings are looked at; each finding marks a node
// of its own file, whatever the other findings are.
TEST_F(AnnotateTest, FindingsOfSeveralFilesEachMarkTheirOwnFile) {
  tree::NodePtr root = Build({{"a.dorv.yaml", Doc("domain", "a")},
                              {"b.dorv.yaml", Doc("domain", "b")},
                              {"c.dorv.yaml", Doc("domain", "c")},
                              {"d.dorv.yaml", Doc("domain", "d")}});
  tree::Annotate(
      root,
      {Finding(diag::Severity::kInfo, "a.dorv.yaml", 4, 7), Finding(diag::Severity::kWarning, "b.dorv.yaml", 9, 1),
       Finding(diag::Severity::kHint, "c.dorv.yaml", 4, 7), Finding(diag::Severity::kError, "d.dorv.yaml", 4, 7),
       Finding(diag::Severity::kError, "e.dorv.yaml", 4, 7)});
  EXPECT_EQ(Outline(root), (Lines{"domain a", "domain b \u26a0", "domain c", "domain d \u2717"}));
}

// A finding that marks a tree, given with no tree, changes nothing and fails nothing.
TEST_F(AnnotateTest, AbsentRootIsLeftAlone) {
  // This first shows that the finding does mark a built tree, so the null case below cannot pass
  // merely because the finding misses.
  tree::NodePtr root = Build(Doc("domain", "sales"));
  const diag::Location name = At(root, {"sales"}).Location;
  const diag::Diagnostic finding = Finding(diag::Severity::kError, name.File, name.Line, name.Column);
  tree::Annotate(root, {finding});
  ASSERT_EQ(At(root, {"sales"}).Severity, tree::Severity::kError);

  tree::NodePtr absent;
  // A default NodePtr is null, and Annotate must neither throw on it nor put a root in its place.
  EXPECT_NO_THROW(tree::Annotate(absent, {finding}));
  EXPECT_EQ(absent, nullptr);
}

}  // namespace
