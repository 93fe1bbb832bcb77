#include "bench/shapes.h"

#include <string>

namespace bench {
namespace {

// Every shape lives in one domain with one bounded context and one aggregate.
constexpr std::string_view kDomain = "benchmark";
constexpr std::string_view kContext = "stress";
constexpr std::string_view kAggregate = "ledger";
constexpr std::string_view kFolder = "stress/";

// Documents per file where a shape spreads its documents over files.
constexpr size_t kDocumentsPerFile = 200;

std::string Numbered(std::string_view prefix, size_t i, std::string_view suffix = {}) {
  return std::string(prefix) + "-" + std::to_string(i) + std::string(suffix);
}

std::string DomainDoc() {
  Doc doc;
  doc.Header(CoreVersion(), "domain", kDomain);
  return doc.Description("A model that stresses one dimension of the tools.").Take();
}

Doc ContextHead() {
  Doc doc;
  doc.Header(CoreVersion(), "bounded-context", kContext);
  doc.Description("The one bounded context of the model.");
  doc.DomainScope(kDomain);
  return doc;
}

// The aggregate's envelope, scope and identifier, and its state open at the
// properties: the caller adds more at depth 2, then whatever follows the state.
Doc AggregateHead() {
  Doc doc;
  doc.Header(CoreVersion(), "aggregate", kAggregate);
  doc.Description("The one aggregate of the model.");
  doc.ContextScope(kDomain, kContext);
  doc.Line(0, "identifiedBy:");
  doc.Key(1, "source", "state");
  doc.Key(1, "field", "ledgerId");
  doc.ObjectSchema(0, "state");
  doc.Property(2, "ledgerId", "string", "uuid");
  return doc;
}

// A command of the aggregate with its data open at the properties: the caller
// adds more at depth 2, then the published events.
Doc CommandHead(std::string_view name) {
  Doc doc;
  doc.Header(CoreVersion(), "command", name);
  doc.ContextScope(kDomain, kContext);
  doc.Key(1, "aggregate", kAggregate);
  doc.ObjectSchema(0, "data");
  return doc.Property(2, "ledgerId", "string");
}

std::string Publishing(Doc command, std::string_view event) {
  command.Line(0, "publishes:");
  return command.Line(1, "- " + std::string(event)).Take();
}

std::string CommandDoc(std::string_view name, std::string_view event) { return Publishing(CommandHead(name), event); }

std::string EventDoc(std::string_view name) {
  Doc doc;
  doc.Header(CoreVersion(), "event", name);
  doc.ContextScope(kDomain, kContext);
  doc.Key(1, "aggregate", kAggregate);
  doc.ObjectSchema(0, "data");
  return doc.Property(2, "ledgerId", "string").Take();
}

// The domain, the context, the aggregate, a command (with the given data), its
// event and a read model with its query that consumes it: a model on which lint
// finds nothing.
std::vector<ModelFile> CleanModel(std::string aggregate, Doc command = CommandHead("open-book")) {
  Doc readModel;
  readModel.Header(CoreVersion(), "read-model", "book-overview");
  readModel.ContextScope(kDomain, kContext);
  readModel.Line(0, "projections:");
  readModel.Line(1, "- boundedContext: " + std::string(kContext));
  readModel.Key(2, "aggregate", kAggregate);
  readModel.Key(2, "event", "book-opened");
  readModel.Key(2, "rule", "Add the book.");
  readModel.Key(0, "paradigm", "document");
  readModel.ObjectSchema(0, "schema");
  readModel.Property(2, "ledgerId", "string");
  Doc query;
  query.Header(CoreVersion(), "query", "find-book");
  query.ContextScope(kDomain, kContext);
  query.Key(0, "readModel", "book-overview");
  query.ObjectSchema(0, "parameters");
  query.Property(2, "ledgerId", "string");
  query.ObjectSchema(0, "result");
  query.Property(2, "ledgerId", "string");
  return {{"benchmark.dorv.yaml", {DomainDoc()}},
          {std::string(kFolder) + "stress.dorv.yaml", {ContextHead().Take()}},
          {std::string(kFolder) + "ledger.dorv.yaml",
           {std::move(aggregate), Publishing(std::move(command), "book-opened"), EventDoc("book-opened")}},
          {std::string(kFolder) + "reading.dorv.yaml", {readModel.Take(), query.Take()}}};
}

std::vector<ModelFile> CleanModel() { return CleanModel(AggregateHead().Take()); }

// n commands, each publishing its own event, spread over files; nothing consumes
// the events.
std::vector<ModelFile> EventsShape(size_t n) {
  std::vector<ModelFile> files = {{"benchmark.dorv.yaml", {DomainDoc()}},
                                  {std::string(kFolder) + "stress.dorv.yaml", {ContextHead().Take()}},
                                  {std::string(kFolder) + "ledger.dorv.yaml", {AggregateHead().Take()}}};
  for (size_t i = 0; i < n; ++i) {
    if (i % (kDocumentsPerFile / 2) == 0) {
      files.push_back({std::string(kFolder) + Numbered("entries", i / (kDocumentsPerFile / 2), ".dorv.yaml"), {}});
    }
    std::string event = Numbered("entry", i, "-recorded");
    files.back().documents.push_back(CommandDoc(Numbered("record-entry", i), event));
    files.back().documents.push_back(EventDoc(event));
  }
  return files;
}

// The domain document with n keys that the format does not know.
std::vector<ModelFile> UnknownKeysShape(size_t n) {
  std::vector<ModelFile> files = CleanModel();
  Doc doc;
  doc.Header(CoreVersion(), "domain", kDomain);
  for (size_t i = 0; i < n; ++i) doc.Key(0, Numbered("unknown-key", i), Numbered("value", i));
  files.front().documents.front() = doc.Take();
  return files;
}

// n value objects in one file.
std::vector<ModelFile> DocumentsShape(size_t n) {
  std::vector<ModelFile> files = CleanModel();
  ModelFile many{std::string(kFolder) + "amounts.dorv.yaml", {}};
  for (size_t i = 0; i < n; ++i) {
    Doc doc;
    doc.Header(CoreVersion(), "value-object", Numbered("amount", i));
    doc.ContextScope(kDomain, kContext);
    doc.ObjectSchema(0, "schema");
    doc.Property(2, "cents", "integer");
    many.documents.push_back(doc.Take());
  }
  files.push_back(std::move(many));
  return files;
}

// n documents in one file, each with at least one error, five kinds in turn.
std::vector<ModelFile> FindingsShape(size_t n) {
  std::vector<ModelFile> files = CleanModel();
  ModelFile faults{std::string(kFolder) + "faults.dorv.yaml", {}};
  for (size_t i = 0; i < n; ++i) {
    std::string name = Numbered("faulty", i);
    Doc doc;
    switch (i % 5) {
      case 0:  // an unknown field
        doc.Header(CoreVersion(), "value-object", name);
        doc.ContextScope(kDomain, kContext);
        doc.Line(0, "schema:").Key(1, "type", "object");
        doc.Key(0, "colour", "red");
        break;
      case 1:  // a missing field
        doc.Header(CoreVersion(), "value-object", name);
        doc.ContextScope(kDomain, kContext);
        break;
      case 2:  // an unresolved reference
        faults.documents.push_back(CommandDoc(name, Numbered("missing-event", i)));
        continue;
      case 3:  // a type mismatch
        doc.Header(CoreVersion(), "value-object", name);
        doc.ContextScope(kDomain, kContext);
        doc.Key(0, "schema", "[1, 2]");
        break;
      default:  // a name off the pattern
        doc.Header(CoreVersion(), "value-object", Numbered("Faulty", i));
        doc.ContextScope(kDomain, kContext);
        doc.Line(0, "schema:").Key(1, "type", "object");
        break;
    }
    faults.documents.push_back(doc.Take());
  }
  files.push_back(std::move(faults));
  return files;
}

// A ubiquitous language of n terms, and an aggregate with n invariants and a
// state field whose enumeration has n values.
std::vector<ModelFile> SequencesShape(size_t n) {
  Doc aggregate = AggregateHead();
  aggregate.Line(2, "status:");
  aggregate.Key(3, "type", "string");
  aggregate.Line(3, "enum:");
  for (size_t i = 0; i < n; ++i) aggregate.Line(4, "- " + Numbered("status", i));
  aggregate.Line(0, "invariants:");
  for (size_t i = 0; i < n; ++i) {
    aggregate.Line(1, "- name: " + Numbered("rule", i));
    aggregate.Key(2, "rule", "Holds for entry " + std::to_string(i) + ".");
  }
  std::vector<ModelFile> files = CleanModel(aggregate.Take());
  Doc context = ContextHead();
  context.Key(0, "language", "en");
  context.Line(0, "ubiquitousLanguage:");
  for (size_t i = 0; i < n; ++i) {
    context.Line(1, "- term: " + Numbered("term", i));
    context.Key(2, "definition", "The meaning of term " + std::to_string(i) + ".");
    if (i % 4 == 0) {
      context.Line(2, "translations:");
      context.Line(3, "- language: de");
      context.Key(4, "term", Numbered("begriff", i));
      context.Key(4, "definition", "Die Bedeutung von Begriff " + std::to_string(i) + ".");
    }
  }
  files[1].documents.front() = context.Take();
  return files;
}

// A command whose data has n fields: an anchored schema, an alias of it and a
// merge of it with a field of its own, in turn.
std::vector<ModelFile> AnchorsShape(size_t n) {
  Doc command = CommandHead("open-book");
  for (size_t i = 0; i < n; ++i) {
    std::string field = Numbered("field", i);
    std::string anchor = Numbered("schema", i - i % 3);
    switch (i % 3) {
      case 0:
        command.Line(2, field + ": &" + anchor);
        command.Key(3, "type", "string");
        command.Key(3, "maxLength", std::to_string(10 + i % 50));
        break;
      case 1: command.Key(2, field, "*" + anchor); break;
      default:
        command.Line(2, field + ":");
        command.Key(3, "<<", "*" + anchor);
        command.Key(3, "description", "Field " + std::to_string(i) + ".");
        break;
    }
  }
  return CleanModel(AggregateHead().Take(), std::move(command));
}

// A command whose data has n fields, each key and each scalar with an explicit
// core tag, every tenth in the verbatim form.
std::vector<ModelFile> TagsShape(size_t n) {
  Doc command = CommandHead("open-book");
  for (size_t i = 0; i < n; ++i) {
    std::string str = i % 10 == 0 ? "!<tag:yaml.org,2002:str>" : "!!str";
    command.Line(2, str + " " + Numbered("field", i) + ": !!map");
    command.Key(3, "!!str type", str + " string");
    command.Key(3, "maxLength", "!!int " + std::to_string(10 + i % 50));
    command.Key(3, "readOnly", i % 2 == 0 ? "!!bool false" : "!!bool true");
  }
  return CleanModel(AggregateHead().Take(), std::move(command));
}

}  // namespace

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> kShapes = {
      {"n-events", "one aggregate with n commands, each publishing its own event; nothing consumes them", 4000,
       "dorv/modeling/event-without-consumer", false, EventsShape},
      {"unknown-keys", "a domain document with n unknown top-level keys", 40000, "dorv/structure/unknown-field", true,
       UnknownKeysShape},
      {"documents", "n value objects in one file", 40000, {}, false, DocumentsShape},
      {"findings", "n documents in one file, each with an error (five kinds in turn)", 10000, {}, true, FindingsShape},
      {"sequences", "n terms, n invariants and an enumeration of n values", 40000, {}, false, SequencesShape},
      {"anchors", "a command whose data has n fields: anchors, aliases, merges", 100000, {}, false, AnchorsShape},
      {"tags", "a command whose data has n fields, with 5 explicit tags each", 50000, {}, false, TagsShape},
  };
  return kShapes;
}

}  // namespace bench
