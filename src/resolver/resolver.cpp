#include "resolver/resolver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "base/settings.h"
#include "base/workers.h"
#include "model/kinds.h"
#include "msg/format.h"
#include "resolver/checks.h"

namespace resolver {

namespace {

std::string SchemaIdentifier(std::string_view name) {
  return std::string(base::kSchemaDomain) + "/" + std::string(name) + "/v1";
}

const std::string& CoreIdentifier() {
  static const std::string kId = SchemaIdentifier("core");
  return kId;
}
const std::string& GivenWhenThenIdentifier() {
  static const std::string kId = SchemaIdentifier("given-when-then");
  return kId;
}
const std::string& DomainStorytellingIdentifier() {
  static const std::string kId = SchemaIdentifier("domain-storytelling");
  return kId;
}

// A key space: the place of its kind's row in model::kKindRows, or kStoryKind
// for a kind of domain storytelling other than the domain story, which is keyed
// as one but stored nowhere.
constexpr size_t kStoryKind = model::kKindRows.size();

constexpr size_t PlaceOfRow(const model::KindRow& row) { return model::FindKind(row.Kind) - model::kKindRows.data(); }

// The key space of a document by its apiVersion and kind: a core kind or the
// feature kind only under its own schema; every kind of domain storytelling, so
// that a misspelt kind still meets its duplicates. Nullopt for a document that
// is not keyed.
std::optional<size_t> KeySpaceOf(std::string_view apiVersion, std::string_view kind) {
  if (apiVersion == CoreIdentifier()) {
    const model::KindRow* row = model::FindCoreKind(kind);
    if (row) return row - model::kKindRows.data();
  } else if (apiVersion == GivenWhenThenIdentifier()) {
    if (kind == model::kFeatureKind.Kind) return PlaceOfRow(model::kFeatureKind);
  } else if (apiVersion == DomainStorytellingIdentifier()) {
    return kind == model::kDomainStoryKind.Kind ? PlaceOfRow(model::kDomainStoryKind) : kStoryKind;
  }
  return std::nullopt;
}

// The shape of a key space's keys.
model::KeyShape ShapeOf(size_t space) {
  return space == kStoryKind ? model::KeyShape::kDomainStory : model::kKindRows[space].Shape;
}

diag::Diagnostic DuplicateDiag(std::string_view kind, std::string_view name, const ast::Node& later,
                               const ast::Node& first) {
  diag::Diagnostic diagnostic;
  diagnostic.RuleID = diag::kDuplicateName;
  diagnostic.Severity = diag::Severity::kError;
  diagnostic.Message = msg::Sprintf("duplicate %s %q", kind, name);
  diagnostic.Location = model::DocumentViewBase(later).Name().Location();
  diagnostic.Related.push_back({"first defined here", model::DocumentViewBase(first).Name().Location()});
  return diagnostic;
}

// What indexing needs of one keyed document, read from it alone: the document,
// its fields (its apiVersion, and its kind and name, which for a keyed document
// are the texts kept there) and its composite key, until the key is filed.
struct KeyedDocument {
  const ast::Node* Document = nullptr;  // null for a document without a key
  const parser::DocumentFields* Fields = nullptr;
  std::string Key;
  // The key space (KeySpaceOf); the kinds of kStoryKind are told apart by their text.
  size_t Space = 0;
};

// One record per document, in document order; the worker that keys a file
// fills the file's records. They are made up front, by one thread: workers
// making them fault their fresh pages in at once, a few megabytes shared by
// all, and queue on the kernel's lock of each page table (about one percent of
// the CPU time of a run over 100,000 documents).
class KeyedDocuments {
 public:
  explicit KeyedDocuments(std::span<const parser::ParsedFile> files)
      : first_(FirstPlaces(files)), records_(first_.back()) {}

  // The records of one file, none keyed yet.
  std::span<KeyedDocument> RecordsOf(size_t file) {
    return std::span<KeyedDocument>(records_).subspan(first_[file], first_[file + 1] - first_[file]);
  }

  size_t size() const { return records_.size(); }
  KeyedDocument& operator[](size_t place) { return records_[place]; }
  const KeyedDocument& operator[](size_t place) const { return records_[place]; }

 private:
  // Each file's first place, then the number of documents.
  static std::vector<size_t> FirstPlaces(std::span<const parser::ParsedFile> files) {
    std::vector<size_t> first(files.size() + 1, 0);
    for (size_t i = 0; i < files.size(); ++i) first[i + 1] = first[i] + files[i].Documents().size();
    return first;
  }

  std::vector<size_t> first_;
  std::vector<KeyedDocument> records_;
};

// The keyed documents of one key space (one apiVersion and kind), in document
// order, by their places among all documents.
struct Group {
  size_t Space;
  std::string_view Kind;
  std::vector<size_t> Documents;
};

// A duplicate with the place of the document it is reported at.
using PlacedDiagnostic = std::pair<size_t, diag::Diagnostic>;

// Files one group's documents in order: the first to take a key is kept, every
// later one is a duplicate of it.
template <class View>
void FileGroup(model::KindMap<View>& map, const Group& group, KeyedDocuments& keyed,
               std::vector<PlacedDiagnostic>& duplicates) {
  for (size_t place : group.Documents) {
    KeyedDocument& document = keyed[place];
    auto [it, inserted] = map.try_emplace(std::move(document.Key), View(*document.Document));
    if (!inserted)
      duplicates.emplace_back(place,
                              DuplicateDiag(group.Kind, document.Fields->Name, *document.Document, it->second.Root()));
  }
}

// Files a group in the model's map of its kind. The kinds stored nowhere (the
// other kinds of domain storytelling) still meet their duplicates, in a map of
// their own that is dropped after.
void FileGroupInModel(model::ModelMaps& m, const Group& group, KeyedDocuments& keyed,
                      std::vector<PlacedDiagnostic>& duplicates) {
  if (group.Space == kStoryKind) {
    model::KindMap<model::DocumentViewBase> unstored;
    FileGroup(unstored, group, keyed, duplicates);
    return;
  }
  model::ForEachKind(m, [&](const model::KindRow& row, auto& map) {
    if (row.Kind == model::kKindRows[group.Space].Kind) FileGroup(map, group, keyed, duplicates);
  });
}

// The parser keeps "" both for the empty text and for no text at all; only for
// "" is the document read again, to tell the two apart.
bool HasText(std::string_view kept, const ast::Node& document, ast::Node (model::DocumentViewBase::*read)() const) {
  return !kept.empty() || (model::DocumentViewBase(document).*read)().Text().has_value();
}

// Keys the documents of one file, in order, into their places: a document with
// a kind, a name and a composite key gets its key.
void KeyDocumentsOf(const parser::ParsedFile& file, std::span<KeyedDocument> places) {
  for (size_t i = 0; i < file.Documents().size(); ++i) {
    const ast::Node& document = file.Documents()[i];
    const parser::DocumentFields& fields = file.FieldsOf(i);
    if (!HasText(fields.Kind, document, &model::DocumentViewBase::Kind) ||
        !HasText(fields.Name, document, &model::DocumentViewBase::Name))
      continue;
    std::optional<size_t> space = KeySpaceOf(fields.APIVersion, fields.Kind);
    if (!space) continue;
    places[i] = {&document, &fields, model::KeyOfShape(ShapeOf(*space), fields.Name, fields.Scope), *space};
  }
}

// Keys every document. Files are independent of each other until their keys
// meet: each worker takes the next file not yet taken.
void KeyAll(std::span<const parser::ParsedFile> files, KeyedDocuments& keyed, size_t workers) {
  // About 64 files a thread: fewer is not worth a thread's start.
  base::RunTasks(
      files.size(), [&](size_t i) { KeyDocumentsOf(files[i], keyed.RecordsOf(i)); },
      std::min(workers, files.size() / 64 + 1));
}

// The keyed documents by key space, each in document order.
std::vector<Group> GroupsOf(const KeyedDocuments& keyed) {
  constexpr size_t kNone = SIZE_MAX;
  std::vector<Group> groups;
  std::array<size_t, model::kKindRows.size()> groupOfRow;
  groupOfRow.fill(kNone);
  std::map<std::string_view, size_t> groupOfStoryKind;
  for (size_t place = 0; place < keyed.size(); ++place) {
    const KeyedDocument& document = keyed[place];
    if (!document.Document) continue;
    size_t& group = document.Space == kStoryKind
                        ? groupOfStoryKind.try_emplace(document.Fields->Kind, kNone).first->second
                        : groupOfRow[document.Space];
    if (group == kNone) {
      group = groups.size();
      groups.push_back({document.Space, document.Fields->Kind, {}});
    }
    groups[group].Documents.push_back(place);
  }
  return groups;
}

// Key spaces are independent, so each group is filed on its own worker; within
// a group the documents go in document order, so the first definition of a key
// is the one kept and every later one a duplicate, exactly as in one pass over
// the files. The duplicates are given in document order.
void IndexDocuments(model::ModelMaps& m, std::span<const parser::ParsedFile> files, size_t workers,
                    std::vector<diag::Diagnostic>& out) {
  KeyedDocuments keyed(files);
  KeyAll(files, keyed, workers);
  std::vector<Group> groups = GroupsOf(keyed);
  // The largest first, so that no worker starts a large one last.
  std::sort(groups.begin(), groups.end(),
            [](const Group& a, const Group& b) { return a.Documents.size() > b.Documents.size(); });
  std::vector<std::vector<PlacedDiagnostic>> duplicates(groups.size());
  base::RunTasks(
      groups.size(), [&](size_t i) { FileGroupInModel(m, groups[i], keyed, duplicates[i]); }, workers);
  std::vector<PlacedDiagnostic> placed;
  for (std::vector<PlacedDiagnostic>& group : duplicates)
    std::move(group.begin(), group.end(), std::back_inserter(placed));
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (PlacedDiagnostic& duplicate : placed) out.push_back(std::move(duplicate.second));
}

// One piece of the reference checks: one step over a run of consecutive
// documents of one kind.
using CheckTask = std::function<void(Checks&)>;

// The reference checks as a list of tasks, in the order one thread would run
// them: the steps one after the other, within a step the documents of a kind in
// key order (the items of a list in list order).
class CheckPlan {
 public:
  explicit CheckPlan(size_t workers) : workers_(workers) {}

  // One step: check(checks, view) for each document of the map, in key order,
  // cut into runs so that the workers share a large kind.
  template <class View, class Check>
  void Step(const model::KindMap<View>& map, Check check) {
    size_t length = RunLength(map.size());
    for (auto it = map.begin(); it != map.end();) {
      auto begin = it;
      for (size_t n = 0; n < length && it != map.end(); ++n) ++it;
      tasks_.push_back([begin, end = it, check](Checks& checks) {
        for (auto document = begin; document != end; ++document) check(checks, document->second);
      });
    }
  }

  // Runs the tasks on the workers, each worker with a memo of its own, and gives
  // their diagnostics in task order: the list one thread running the tasks in
  // turn would have made.
  std::vector<diag::Diagnostic> Run(const Lookups& lookups) const {
    std::vector<std::vector<diag::Diagnostic>> found(tasks_.size());
    std::atomic<size_t> next = 0;
    base::RunOnWorkers(std::min(workers_, tasks_.size()), [&] {
      SuggestionMemo memo;
      for (size_t i = next++; i < tasks_.size(); i = next++) {
        Checks checks(lookups, memo, found[i]);
        tasks_[i](checks);
      }
    });
    std::vector<diag::Diagnostic> merged;
    for (std::vector<diag::Diagnostic>& diagnostics : found)
      std::move(diagnostics.begin(), diagnostics.end(), std::back_inserter(merged));
    return merged;
  }

 private:
  // About eight runs a worker, so that none waits long for the last, but not so
  // short that handing out a run costs more than checking it.
  size_t RunLength(size_t documents) const { return std::max<size_t>(32, documents / (workers_ * 8) + 1); }

  size_t workers_;
  std::vector<CheckTask> tasks_;
};

template <class View>
void ScopeStep(CheckPlan& plan, const model::KindMap<View>& map) {
  plan.Step(map, [](Checks& checks, const View& view) { checks.CheckScope(view.ScopeParts()); });
}

// The scope step of every kind whose row has its scope checked at `place`, in
// table order.
void ScopeSteps(CheckPlan& plan, const model::ModelMaps& m, model::ScopeCheck place) {
  model::ForEachKind(m, [&](const model::KindRow& row, const auto& map) {
    if (row.ScopeChecked == place) ScopeStep(plan, map);
  });
}

std::string_view DomainOf(const model::DocumentViewBase& view) { return view.ScopeParts().Domain(); }

// The reference checks, one step after the other.
void ResolveReferences(const model::ModelMaps& m, size_t workers, std::vector<diag::Diagnostic>& out) {
  Lookups lookups(m, workers);
  CheckPlan plan(workers);

  ScopeSteps(plan, m, model::ScopeCheck::kFirst);

  plan.Step(m.Subdomains,
            [](Checks& checks, const auto& subdomain) { checks.CheckSubdomainBoundedContexts(subdomain); });
  plan.Step(m.Actors, [](Checks& checks, const auto& actor) { checks.CheckActorBackedBy(actor); });
  plan.Step(m.Queries, [](Checks& checks, const auto& query) {
    checks.CheckQueryReadModel(query);
    checks.CheckQueryActors(query);
  });
  plan.Step(m.Commands, [](Checks& checks, const auto& command) {
    checks.CheckCommandPublishes(command);
    checks.CheckCommandActors(command);
  });
  plan.Step(m.EventHandlers, [](Checks& checks, const auto& handler) {
    for (const auto& reference : model::ViewsOf<model::EventReferenceView>(handler.Handles()))
      checks.CheckEventReference(reference, DomainOf(handler));
  });
  plan.Step(m.Policies, [](Checks& checks, const auto& policy) {
    std::string_view domain = DomainOf(policy);
    for (const auto& reference : model::ViewsOf<model::EventReferenceView>(policy.Handles()))
      checks.CheckEventReference(reference, domain);
    for (const auto& reference : model::ViewsOf<model::CommandReferenceView>(policy.Emits()))
      checks.CheckCommandReference(reference, domain);
  });
  plan.Step(m.ProcessManagers, [](Checks& checks, const auto& manager) {
    std::string_view domain = DomainOf(manager);
    for (const auto& reference : model::ViewsOf<model::EventReferenceView>(manager.StartsWhen()))
      checks.CheckEventReference(reference, domain);
    for (const model::ReactionView& reaction : manager.ReactionList()) {
      if (reaction.OnEvent()) checks.CheckEventReference(reaction.EventTrigger(), domain);
      for (const auto& reference : model::ViewsOf<model::CommandReferenceView>(reaction.Emits()))
        checks.CheckCommandReference(reference, domain);
    }
  });
  plan.Step(m.DynamicConsistencyBoundaries, [](Checks& checks, const auto& boundary) {
    for (const auto& reference : model::ViewsOf<model::EventReferenceView>(boundary.Consults()))
      checks.CheckEventReference(reference, DomainOf(boundary));
  });
  plan.Step(m.ReadModels, [](Checks& checks, const auto& readModel) {
    for (const auto& reference : model::ViewsOf<model::EventReferenceView>(readModel.Projections()))
      checks.CheckEventReference(reference, DomainOf(readModel));
  });
  plan.Step(m.ContextMappings, [](Checks& checks, const auto& mapping) {
    for (std::string_view role : model::kMappingRoleKeys) checks.CheckMappingEndpoint(mapping.Endpoint(role));
    for (const auto& participant : mapping.ParticipantList()) checks.CheckMappingEndpoint(participant);
    checks.CheckMappingTerms(mapping);
  });
  plan.Step(m.Aggregates, [](Checks& checks, const auto& aggregate) { checks.CheckAggregateIdentifiedBy(aggregate); });
  plan.Step(m.ProcessManagers, [](Checks& checks, const auto& manager) {
    checks.CheckProcessManagerTimers(manager);
    checks.CheckProcessManagerCorrelation(manager);
  });
  plan.Step(m.DynamicConsistencyBoundaries,
            [](Checks& checks, const auto& boundary) { checks.CheckDCBIdentifiedBy(boundary); });
  ScopeSteps(plan, m, model::ScopeCheck::kLast);

  std::vector<diag::Diagnostic> found = plan.Run(lookups);
  std::move(found.begin(), found.end(), std::back_inserter(out));
}

// The number of workers asked for; 0 asks for as many as the pool runs.
size_t WorkersAsked(size_t asked) { return asked > 0 ? asked : base::WorkerCount(); }

}  // namespace

Resolution Resolve(std::span<const parser::ParsedFile> files, size_t workers) {
  workers = WorkersAsked(workers);
  model::ModelMaps maps;
  Resolution resolution;
  IndexDocuments(maps, files, workers, resolution.Diagnostics);
  // The maps are final: the model indexes who may publish what once, here, while
  // the reference checks read the same maps, and is read only from now on.
  resolution.Model = model::Model(
      std::move(maps),
      [&](const model::ModelMaps& final) { ResolveReferences(final, workers, resolution.Diagnostics); }, workers);
  return resolution;
}

}  // namespace resolver
