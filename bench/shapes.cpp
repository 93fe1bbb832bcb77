#include "bench/shapes.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_set>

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
Doc AggregateHead(std::string_view name = kAggregate) {
  Doc doc;
  doc.Header(CoreVersion(), "aggregate", name);
  doc.Description("An aggregate of the model.");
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
Doc CommandHead(std::string_view name, std::string_view aggregate = kAggregate) {
  Doc doc;
  doc.Header(CoreVersion(), "command", name);
  doc.ContextScope(kDomain, kContext);
  doc.Key(1, "aggregate", aggregate);
  doc.ObjectSchema(0, "data");
  return doc.Property(2, "ledgerId", "string");
}

std::string Publishing(Doc command, std::string_view event) {
  command.Line(0, "publishes:");
  return command.Line(1, "- " + std::string(event)).Take();
}

std::string CommandDoc(std::string_view name, std::string_view event, std::string_view aggregate = kAggregate) {
  return Publishing(CommandHead(name, aggregate), event);
}

std::string EventDoc(std::string_view name, std::string_view aggregate = kAggregate) {
  Doc doc;
  doc.Header(CoreVersion(), "event", name);
  doc.ContextScope(kDomain, kContext);
  doc.Key(1, "aggregate", aggregate);
  doc.ObjectSchema(0, "data");
  return doc.Property(2, "ledgerId", "string").Take();
}

// A read model of the bounded context that projects book-opened.
std::string ReadModelDoc(std::string_view name) {
  Doc doc;
  doc.Header(CoreVersion(), "read-model", name);
  doc.ContextScope(kDomain, kContext);
  doc.Line(0, "projections:");
  doc.Line(1, "- boundedContext: " + std::string(kContext));
  doc.Key(2, "aggregate", kAggregate);
  doc.Key(2, "event", "book-opened");
  doc.Key(2, "rule", "Add the book.");
  doc.Key(0, "paradigm", "document");
  doc.ObjectSchema(0, "schema");
  return doc.Property(2, "ledgerId", "string").Take();
}

std::string QueryDoc(std::string_view name, std::string_view readModel) {
  Doc doc;
  doc.Header(CoreVersion(), "query", name);
  doc.ContextScope(kDomain, kContext);
  doc.Key(0, "readModel", readModel);
  doc.ObjectSchema(0, "parameters");
  doc.Property(2, "ledgerId", "string");
  doc.ObjectSchema(0, "result");
  return doc.Property(2, "ledgerId", "string").Take();
}

// The domain, the context, the aggregate, a command (with the given data), its
// event and a read model with its query that consumes it: a model on which lint
// finds nothing.
std::vector<ModelFile> CleanModel(std::string aggregate, Doc command = CommandHead("open-book")) {
  return {{"benchmark.dorv.yaml", {DomainDoc()}},
          {std::string(kFolder) + "stress.dorv.yaml", {ContextHead().Take()}},
          {std::string(kFolder) + "ledger.dorv.yaml",
           {std::move(aggregate), Publishing(std::move(command), "book-opened"), EventDoc("book-opened")}},
          {std::string(kFolder) + "reading.dorv.yaml",
           {ReadModelDoc("book-overview"), QueryDoc("find-book", "book-overview")}}};
}

std::vector<ModelFile> CleanModel() { return CleanModel(AggregateHead().Take()); }

// `documents` spread over files of kDocumentsPerFile, "<folder><stem>-<k>.dorv.yaml".
void AddSpread(std::vector<ModelFile>& files, std::string_view folder, std::string_view stem,
               std::vector<std::string> documents) {
  for (size_t i = 0; i < documents.size(); ++i) {
    if (i % kDocumentsPerFile == 0) {
      files.push_back({std::string(folder) + Numbered(stem, i / kDocumentsPerFile, ".dorv.yaml"), {}});
    }
    files.back().documents.push_back(std::move(documents[i]));
  }
}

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

// The misspelt shapes name n candidates "<stem>-number-<i>" and refer to each
// by "<stem with its middle letter dropped>-number-<i>" ("evnt-number-7" for
// "event-number-7"): every reference fails, and its own candidate lies at
// distance 1, within the threshold, so each gets a "did you mean" note.
std::string Candidate(std::string_view stem, size_t i) { return Numbered(std::string(stem) + "-number", i); }

std::string Misspelt(std::string_view stem, size_t i) {
  std::string word(stem);
  word.erase(word.size() / 2, 1);
  return Candidate(word, i);
}

// The commands "record-number-<i>", the i-th publishing published[i], each
// beside the event events[i], spread over files.
std::vector<ModelFile> PublishesModel(const std::vector<std::string>& events,
                                      const std::vector<std::string>& published) {
  std::vector<ModelFile> files = CleanModel();
  std::vector<std::string> documents;
  for (size_t i = 0; i < events.size(); ++i) {
    documents.push_back(CommandDoc(Candidate("record", i), published[i]));
    documents.push_back(EventDoc(events[i]));
  }
  AddSpread(files, kFolder, "entries", std::move(documents));
  return files;
}

// n commands publishing "evnt-number-<i>" beside the events "event-number-<i>".
std::vector<ModelFile> MisspeltPublishesShape(size_t n) {
  std::vector<std::string> events, published;
  for (size_t i = 0; i < n; ++i) {
    events.push_back(Candidate("event", i));
    published.push_back(Misspelt("event", i));
  }
  return PublishesModel(events, published);
}

// n aggregates "account-number-<i>" and n events whose scope names the
// aggregate "accunt-number-<i>".
std::vector<ModelFile> MisspeltScopesShape(size_t n) {
  std::vector<ModelFile> files = CleanModel();
  std::vector<std::string> documents;
  for (size_t i = 0; i < n; ++i) {
    documents.push_back(AggregateHead(Candidate("account", i)).Take());
    documents.push_back(EventDoc(Numbered("entry", i, "-noted"), Misspelt("account", i)));
  }
  AddSpread(files, kFolder, "accounts", std::move(documents));
  return files;
}

// n read models "overview-number-<i>" and n queries reading "overiew-number-<i>".
std::vector<ModelFile> MisspeltReadModelsShape(size_t n) {
  std::vector<ModelFile> files = CleanModel();
  std::vector<std::string> documents;
  for (size_t i = 0; i < n; ++i) {
    documents.push_back(ReadModelDoc(Candidate("overview", i)));
    documents.push_back(QueryDoc(Candidate("find", i), Misspelt("overview", i)));
  }
  AddSpread(files, kFolder, "views", std::move(documents));
  return files;
}

// n human actors "clerk-number-<i>" and the command open-book listing the n
// actors "clrk-number-<i>".
std::vector<ModelFile> MisspeltActorsShape(size_t n) {
  Doc command = CommandHead("open-book");
  command.Line(0, "actors:");
  for (size_t i = 0; i < n; ++i) command.Line(1, "- " + Misspelt("clerk", i));
  std::vector<ModelFile> files = CleanModel(AggregateHead().Take(), std::move(command));
  std::vector<std::string> documents;
  for (size_t i = 0; i < n; ++i) {
    Doc actor;
    actor.Header(CoreVersion(), "actor", Candidate("clerk", i));
    actor.ContextScope(kDomain, kContext);
    documents.push_back(actor.Key(0, "type", "human").Take());
  }
  AddSpread(files, kFolder, "actors", std::move(documents));
  return files;
}

// n commands "command-number-<i>" publishing the events "event-number-<i>",
// and a policy that handles the n events "evnt-number-<i>" and emits the n
// commands "comand-number-<i>": 2n misspelt references.
std::vector<ModelFile> MisspeltReactionsShape(size_t n) {
  std::vector<ModelFile> files = CleanModel();
  std::vector<std::string> documents;
  for (size_t i = 0; i < n; ++i) {
    documents.push_back(CommandDoc(Candidate("command", i), Candidate("event", i)));
    documents.push_back(EventDoc(Candidate("event", i)));
  }
  AddSpread(files, kFolder, "entries", std::move(documents));
  Doc policy;
  policy.Header(CoreVersion(), "policy", "misspelt-reactions");
  policy.DomainScope(kDomain);
  policy.Key(0, "deliveryGuarantee", "at-most-once");
  policy.Line(0, "handles:");
  for (size_t i = 0; i < n; ++i) {
    policy.Line(1, "- boundedContext: " + std::string(kContext));
    policy.Key(2, "aggregate", kAggregate);
    policy.Key(2, "event", Misspelt("event", i));
  }
  policy.Line(0, "emits:");
  for (size_t i = 0; i < n; ++i) {
    policy.Line(1, "- boundedContext: " + std::string(kContext));
    policy.Key(2, "aggregate", kAggregate);
    policy.Key(2, "command", Misspelt("command", i));
  }
  files.push_back({"integration/policies.dorv.yaml", {policy.Take()}});
  return files;
}

// n bounded contexts "context-number-<i>", n external systems
// "system-number-<i>", and n customer-supplier mappings whose customer is the
// bounded context "conext-number-<i>" and whose supplier is the external
// system "sysem-number-<i>": 2n misspelt endpoints.
std::vector<ModelFile> MisspeltEndpointsShape(size_t n) {
  std::vector<ModelFile> files = CleanModel();
  std::vector<std::string> contexts, systems, mappings;
  for (size_t i = 0; i < n; ++i) {
    Doc context;
    context.Header(CoreVersion(), "bounded-context", Candidate("context", i));
    contexts.push_back(context.DomainScope(kDomain).Take());
    Doc system;
    system.Header(CoreVersion(), "external-system", Candidate("system", i));
    system.DomainScope(kDomain);
    systems.push_back(system.Key(0, "direction", "outbound").Take());
    Doc mapping;
    mapping.Header(CoreVersion(), "context-mapping", Candidate("mapping", i));
    mapping.Key(0, "type", "customer-supplier");
    mapping.Line(0, "customer:");
    mapping.Key(1, "domain", kDomain);
    mapping.Key(1, "boundedContext", Misspelt("context", i));
    mapping.Line(0, "supplier:");
    mapping.Key(1, "domain", kDomain);
    mapping.Key(1, "externalSystem", Misspelt("system", i));
    mappings.push_back(mapping.Take());
  }
  AddSpread(files, "", "contexts", std::move(contexts));
  AddSpread(files, "", "external-systems", std::move(systems));
  AddSpread(files, "integration/", "mappings", std::move(mappings));
  return files;
}

// A process manager following book-opened, with a state of the given fields
// and a timer at each of the given moments, all set when it starts. A field
// name too long for an implicit key (libyaml allows 1024 characters) is
// written as an explicit one.
std::vector<ModelFile> ProcessManagerModel(const std::vector<std::string>& fields,
                                           const std::vector<std::string>& moments) {
  Doc doc;
  doc.Header(CoreVersion(), "process-manager", "book-follow-up");
  doc.DomainScope(kDomain);
  doc.Key(0, "deliveryGuarantee", "at-most-once");
  doc.Line(0, "correlatedBy:");
  doc.Key(1, "source", "event-field");
  doc.Key(1, "field", "ledgerId");
  doc.ObjectSchema(0, "state");
  for (const std::string& field : fields) {
    if (field.size() > 1000) {
      doc.Line(2, "? " + field);
      doc.Line(2, ": {type: string, format: date-time}");
    } else {
      doc.Property(2, field, "string", "date-time");
    }
  }
  doc.Line(0, "startsWhen:");
  doc.Line(1, "- boundedContext: " + std::string(kContext));
  doc.Key(2, "aggregate", kAggregate);
  doc.Key(2, "event", "book-opened");
  doc.Line(0, "endsWhen:");
  doc.Line(1, "- name: all-fired");
  doc.Key(2, "condition", "Every timer has fired.");
  doc.Line(0, "timers:");
  for (size_t i = 0; i < moments.size(); ++i) {
    doc.Line(1, "- name: " + Candidate("timer", i));
    doc.Key(2, "at", moments[i]);
  }
  doc.Line(0, "reactions:");
  doc.Line(1, "- when:");
  doc.Key(3, "boundedContext", kContext);
  doc.Key(3, "aggregate", kAggregate);
  doc.Key(3, "event", "book-opened");
  doc.Key(2, "rule", "Set every timer.");
  doc.Line(2, "setTimers:");
  for (size_t i = 0; i < moments.size(); ++i) doc.Line(3, "- " + Candidate("timer", i));
  std::vector<ModelFile> files = CleanModel();
  files.push_back({"integration/follow-up.dorv.yaml", {doc.Take()}});
  return files;
}

// n state fields "deadline<i>" and n timers at "dedline<i>".
std::vector<ModelFile> MisspeltTimersShape(size_t n) {
  std::vector<std::string> fields, moments;
  for (size_t i = 0; i < n; ++i) {
    fields.push_back("deadline" + std::to_string(i));
    moments.push_back("dedline" + std::to_string(i));
  }
  return ProcessManagerModel(fields, moments);
}

// n state fields "deadline<i>" and n timers, the one at "deadline<i>".
std::vector<ModelFile> TimersShape(size_t n) {
  std::vector<std::string> fields;
  for (size_t i = 0; i < n; ++i) fields.push_back("deadline" + std::to_string(i));
  return ProcessManagerModel(fields, fields);
}

// Three state fields of n characters: a text, the same with its last letter
// changed and the same with its first letter changed; one timer at the first
// with its middle letter dropped (distance 1, 2 and 2).
std::vector<ModelFile> LongNamesShape(size_t n) {
  std::string text = "moment";
  while (text.size() < n) text += static_cast<char>('a' + text.size() % 26);
  text.resize(std::max<size_t>(n, 2));
  std::string lastChanged = text, firstChanged = text, misspelt = text;
  lastChanged.back() = '0';
  firstChanged.front() = 'n';
  misspelt.erase(misspelt.size() / 2, 1);
  return ProcessManagerModel({text, lastChanged, firstChanged}, {misspelt});
}

// n aggregates "account-<i>" in the one bounded context, each with a command
// create publishing its event created.
std::vector<ModelFile> SameNamedEventsShape(size_t n) {
  std::vector<ModelFile> files = CleanModel();
  std::vector<std::string> documents;
  for (size_t i = 0; i < n; ++i) {
    std::string aggregate = Numbered("account", i);
    documents.push_back(AggregateHead(aggregate).Take());
    documents.push_back(CommandDoc("create", "created", aggregate));
    documents.push_back(EventDoc("created", aggregate));
  }
  AddSpread(files, kFolder, "accounts", std::move(documents));
  return files;
}

// A dynamic consistency boundary with n identifier fields "part<i>" from the
// command payload, and its two commands, each carrying all n fields.
std::vector<ModelFile> BoundaryIdentifiersShape(size_t n) {
  constexpr std::string_view kBoundary = "capacity-reservations";
  Doc boundary;
  boundary.Header(CoreVersion(), "dynamic-consistency-boundary", kBoundary);
  boundary.ContextScope(kDomain, kContext);
  boundary.Line(0, "identifiedBy:");
  for (size_t i = 0; i < n; ++i) {
    boundary.Line(1, "- name: " + Candidate("part", i));
    boundary.Key(2, "source", "command-payload");
    boundary.Key(2, "field", "part" + std::to_string(i));
  }
  boundary.Line(0, "consults:");
  for (std::string_view event : {"capacity-reserved", "capacity-released"}) {
    boundary.Line(1, "- boundedContext: " + std::string(kContext));
    boundary.Key(2, "event", event);
    boundary.Key(2, "criteria", "Occurrences for the same parts.");
  }
  std::vector<std::string> documents = {boundary.Take()};
  for (std::string_view step : {"reserve", "release"}) {
    Doc command;
    command.Header(CoreVersion(), "command", std::string(step) + "-capacity");
    command.ContextScope(kDomain, kContext);
    command.Key(1, "dynamicConsistencyBoundary", kBoundary);
    command.ObjectSchema(0, "data");
    for (size_t i = 0; i < n; ++i) command.Property(2, "part" + std::to_string(i), "string");
    command.Line(0, "publishes:");
    command.Line(1, "- capacity-" + std::string(step) + "d");
    documents.push_back(command.Take());
    Doc event;
    event.Header(CoreVersion(), "event", "capacity-" + std::string(step) + "d");
    event.ContextScope(kDomain, kContext);
    event.ObjectSchema(0, "data");
    documents.push_back(event.Property(2, "part0", "string").Take());
  }
  std::vector<ModelFile> files = CleanModel();
  files.push_back({std::string(kFolder) + "capacity.dorv.yaml", std::move(documents)});
  return files;
}

// n files in folders of 100, each a value object with an unknown field.
std::vector<ModelFile> FindingsFilesShape(size_t n) {
  std::vector<ModelFile> files = CleanModel();
  for (size_t i = 0; i < n; ++i) {
    Doc doc;
    doc.Header(CoreVersion(), "value-object", Candidate("faulty", i));
    doc.ContextScope(kDomain, kContext);
    doc.Line(0, "schema:").Key(1, "type", "object");
    doc.Key(0, "colour", "red");
    files.push_back({std::string(kFolder) + Numbered("faults", i / 100, "/") + Candidate("faulty", i) + ".dorv.yaml",
                     {doc.Take()}});
  }
  return files;
}

// The far shapes name references that lie beyond the threshold of every
// candidate, so the suggestion search must measure and reject them all. Their
// names come from a generator with a fixed seed per shape: the same n gives the
// same names.
class Draw {
 public:
  explicit Draw(uint64_t seed) : random_(seed) {}

  // One of `choices`. The generator's output modulo the count, not a standard
  // distribution, whose draws differ from one standard library to the next.
  char One(std::string_view choices) { return choices[random_() % choices.size()]; }

  // `count` letters of `alphabet`.
  std::string Letters(std::string_view alphabet, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += One(alphabet);
    return text;
  }

  // Words of 2 or 3 syllables joined by "-", about 20 characters in all (16
  // to 25). A syllable is a consonant of `consonants`, a vowel and, every other
  // time, one more consonant; so at least half of the letters are consonants.
  std::string WordLike(std::string_view consonants) {
    std::string name;
    while (name.size() < 16) {
      if (!name.empty()) name += '-';
      for (size_t syllables = 2 + random_() % 2; syllables > 0; --syllables) {
        name += One(consonants);
        name += One("aeiou");
        if (random_() % 2 == 1) name += One(consonants);
      }
    }
    return name;
  }

 private:
  std::mt19937_64 random_;
};

// n names of `draw`, none twice and none of `taken`: a name drawn before is
// drawn again.
template <typename DrawName>
std::vector<std::string> Distinct(size_t n, DrawName draw, const std::vector<std::string>& taken = {}) {
  std::unordered_set<std::string> seen(taken.begin(), taken.end());
  std::vector<std::string> names;
  while (names.size() < n) {
    std::string name = draw();
    if (seen.insert(name).second) names.push_back(std::move(name));
  }
  return names;
}

// Candidates of the consonants "bdfgklmnpr" and references of "chjstvwxyz":
// every consonant of a reference must be changed or dropped to reach any
// candidate. At least half of its letters are consonants and its hyphens are
// fewer than a quarter of its letters, so that is more edits than the
// threshold, a third of its length.
constexpr std::string_view kCandidateConsonants = "bdfgklmnpr";
constexpr std::string_view kReferenceConsonants = "chjstvwxyz";

// n commands, each publishing a word-like name far from all of the n
// word-like events beside them.
std::vector<ModelFile> FarPublishesShape(size_t n) {
  Draw draw(1);
  std::vector<std::string> events = Distinct(n, [&] { return draw.WordLike(kCandidateConsonants); });
  std::vector<std::string> published = Distinct(n, [&] { return draw.WordLike(kReferenceConsonants); });
  return PublishesModel(events, published);
}

// n bounded contexts of word-like names, and n human actors, each scoped to a
// bounded context of a word-like name far from all of them.
std::vector<ModelFile> FarScopesShape(size_t n) {
  Draw draw(2);
  std::vector<std::string> contextNames = Distinct(n, [&] { return draw.WordLike(kCandidateConsonants); });
  std::vector<std::string> scopes = Distinct(n, [&] { return draw.WordLike(kReferenceConsonants); });
  std::vector<ModelFile> files = CleanModel();
  std::vector<std::string> contexts, actors;
  for (size_t i = 0; i < n; ++i) {
    Doc context;
    context.Header(CoreVersion(), "bounded-context", contextNames[i]);
    contexts.push_back(context.DomainScope(kDomain).Take());
    Doc actor;
    actor.Header(CoreVersion(), "actor", Candidate("clerk", i));
    actor.ContextScope(kDomain, scopes[i]);
    actors.push_back(actor.Key(0, "type", "human").Take());
  }
  AddSpread(files, "", "contexts", std::move(contexts));
  AddSpread(files, "", "actors", std::move(actors));
  return files;
}

// n commands publishing names of kLength random letters of "abcdefghij" beside
// n events of such names, none of them published: most references are far
// from every candidate, and the few that come within the threshold of one get
// a note. The length seeds the draw.
template <size_t kLength>
std::vector<ModelFile> RandomNamesShape(size_t n) {
  constexpr std::string_view kAlphabet = "abcdefghij";
  Draw draw(kLength);
  std::vector<std::string> events = Distinct(n, [&] { return draw.Letters(kAlphabet, kLength); });
  std::vector<std::string> published = Distinct(
      n, [&] { return draw.Letters(kAlphabet, kLength); }, events);
  return PublishesModel(events, published);
}

// A process manager with one state field of n random letters and one timer at
// n other random letters. The long names are a field's, not an element's: an
// element's name becomes the name of its documentation page, which the file
// system caps at 255 bytes.
std::vector<ModelFile> LongFarNameShape(size_t n) {
  constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz";
  Draw draw(5);
  std::vector<std::string> names = Distinct(2, [&] { return draw.Letters(kAlphabet, std::max<size_t>(n, 1)); });
  return ProcessManagerModel({names[0]}, {names[1]});
}

}  // namespace

const std::vector<Shape>& Shapes() {
  constexpr std::string_view kUnresolved = "dorv/structure/unresolved-reference";
  static const std::vector<Shape> kShapes = {
      {.Name = "n-events",
       .Description = "one aggregate with n commands, each publishing its own event; nothing consumes them",
       .BaseSize = 4000,
       .ExpectedRule = "dorv/modeling/event-without-consumer",
       .Build = EventsShape},
      {.Name = "unknown-keys",
       .Description = "a domain document with n unknown top-level keys",
       .BaseSize = 40000,
       .ExpectedRule = "dorv/structure/unknown-field",
       .WithErrors = true,
       .Build = UnknownKeysShape},
      {.Name = "documents", .Description = "n value objects in one file", .BaseSize = 40000, .Build = DocumentsShape},
      {.Name = "findings",
       .Description = "n documents in one file, each with an error (five kinds in turn)",
       .BaseSize = 10000,
       .WithErrors = true,
       .Build = FindingsShape},
      {.Name = "findings-files",
       .Description = "n files in folders of 100, each a value object with an unknown field",
       .BaseSize = 10000,
       .ExpectedRule = "dorv/structure/unknown-field",
       .WithErrors = true,
       .Build = FindingsFilesShape},
      {.Name = "sequences",
       .Description = "n terms, n invariants and an enumeration of n values",
       .BaseSize = 40000,
       .Build = SequencesShape},
      {.Name = "anchors",
       .Description = "a command whose data has n fields: anchors, aliases, merges",
       .BaseSize = 100000,
       .Build = AnchorsShape},
      {.Name = "tags",
       .Description = "a command whose data has n fields, with 5 explicit tags each",
       .BaseSize = 50000,
       .Build = TagsShape},
      {.Name = "misspelt-publishes",
       .Description = "n commands publishing evnt-number-<i> beside the events event-number-<i>",
       .BaseSize = 2000,
       .ExpectedRule = kUnresolved,
       .ExpectNotes = true,
       .WithErrors = true,
       .Build = MisspeltPublishesShape},
      {.Name = "misspelt-scopes",
       .Description = "n aggregates account-number-<i>, n events scoped to the aggregate accunt-number-<i>",
       .BaseSize = 2000,
       .ExpectedRule = kUnresolved,
       .ExpectNotes = true,
       .WithErrors = true,
       .Build = MisspeltScopesShape},
      {.Name = "misspelt-read-models",
       .Description = "n read models overview-number-<i>, n queries reading overiew-number-<i>",
       .BaseSize = 2000,
       .ExpectedRule = kUnresolved,
       .ExpectNotes = true,
       .WithErrors = true,
       .Build = MisspeltReadModelsShape},
      {.Name = "misspelt-actors",
       .Description = "n actors clerk-number-<i>, one command listing the actors clrk-number-<i>",
       .BaseSize = 1000,
       .ExpectedRule = kUnresolved,
       .ExpectNotes = true,
       .WithErrors = true,
       .Build = MisspeltActorsShape},
      {.Name = "misspelt-reactions",
       .Description = "n commands and events; a policy handling n misspelt events and emitting n misspelt commands",
       .BaseSize = 1000,
       .ExpectedRule = kUnresolved,
       .ExpectedCount = [](size_t n) { return 2 * n; },
       .ExpectNotes = true,
       .WithErrors = true,
       .Build = MisspeltReactionsShape},
      {.Name = "misspelt-endpoints",
       .Description = "n bounded contexts, n external systems, n mappings naming both misspelt",
       .BaseSize = 2000,
       .ExpectedRule = kUnresolved,
       .ExpectedCount = [](size_t n) { return 2 * n; },
       .ExpectNotes = true,
       .WithErrors = true,
       .Build = MisspeltEndpointsShape},
      {.Name = "misspelt-timers",
       .Description = "a process manager with a state of n fields deadline<i> and n timers at dedline<i>",
       .BaseSize = 1000,
       .ExpectedRule = kUnresolved,
       .ExpectNotes = true,
       .WithErrors = true,
       .Build = MisspeltTimersShape},
      {.Name = "long-names",
       .Description = "one timer at a misspelt state field among 3 of n characters",
       .BaseSize = 16000,
       .ExpectedRule = kUnresolved,
       .ExpectedCount = [](size_t) -> size_t { return 1; },
       .ExpectNotes = true,
       .WithErrors = true,
       .Build = LongNamesShape},
      {.Name = "same-named-events",
       .Description = "n aggregates in one bounded context, each with a command create publishing its event created",
       .BaseSize = 2000,
       .ExpectedRule = "dorv/modeling/event-without-consumer",
       .Build = SameNamedEventsShape},
      {.Name = "timers",
       .Description = "a process manager with a state of n fields and n timers, each at one of them",
       .BaseSize = 20000,
       .Build = TimersShape},
      {.Name = "boundary-identifiers",
       .Description = "a dynamic consistency boundary with n identifier fields, and two commands carrying them",
       .BaseSize = 20000,
       .Build = BoundaryIdentifiersShape},
      {.Name = "far-publishes",
       .Description = "n commands publishing word-like names far from the n word-like events beside them",
       .BaseSize = 2000,
       .ExpectedRule = kUnresolved,
       .WithErrors = true,
       .Build = FarPublishesShape},
      {.Name = "far-scopes",
       .Description = "n bounded contexts, n actors scoped to bounded contexts far from all of them",
       .BaseSize = 2000,
       .ExpectedRule = kUnresolved,
       .WithErrors = true,
       .Build = FarScopesShape},
      {.Name = "random-names-20",
       .Description = "n commands publishing names of 20 letters a-j beside n events of such names",
       .BaseSize = 2000,
       .ExpectedRule = kUnresolved,
       .WithErrors = true,
       .Build = RandomNamesShape<20>},
      {.Name = "random-names-100",
       .Description = "n commands publishing names of 100 letters a-j beside n events of such names",
       .BaseSize = 500,
       .ExpectedRule = kUnresolved,
       .WithErrors = true,
       .Build = RandomNamesShape<100>},
      {.Name = "long-far-name",
       .Description = "one timer at n random letters beside one state field of n other random letters",
       .BaseSize = 20000,
       .ExpectedRule = kUnresolved,
       .ExpectedCount = [](size_t) -> size_t { return 1; },
       .WithErrors = true,
       .Build = LongFarNameShape},
  };
  return kShapes;
}

}  // namespace bench
