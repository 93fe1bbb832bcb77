// The sections only some pages have: the relation sentence of commands, events,
// queries and read models, the ubiquitous language of a bounded context, and the
// sides and terms of a context mapping. Related elements become links where they
// have a page, references where they lie outside the selection, and plain names
// where the display tree does not show them.
#include <algorithm>

#include "docgen/generator.h"
#include "glossary/glossary.h"
#include "model/language_views.h"
#include "model/member_views.h"
#include "msg/format.h"
#include "tree/support.h"

namespace docgen {

namespace {

using model::TextOf;

// The note for one rejected term, worded as in the glossary.
std::string AvoidNote(const model::AvoidedTermView& avoided) {
  return glossary::AvoidNote(TextOf(avoided.Term()), TextOf(avoided.Reason()));
}

}  // namespace

// Builds the lower-case relation text that RenderPage capitalizes into a sentence and ChildLine
// puts after a dash. An event gives only its "published by" part. A command, query or read model
// gives its parts joined by commas, for example "publishes OrderPlaced, issued by Clerk". Any
// other kind gives an empty string.
std::string Generator::Relations(std::string_view from, const tree::Node& node) const {
  const ast::Node& document = node.Document.Root();
  if (node.Is<model::EventView>()) {
    std::vector<std::string> publishers;
    // The model finds the publishers. LinkDocument turns each one into a link or reference when it
    // has a node in the tree, and into its bare name otherwise.
    for (const model::CommandView& command : model_.PublishersOf(model::EventView(document))) {
      publishers.push_back(LinkDocument(from, command, model::NameText(command)));
    }
    // With no publisher the result is empty, so callers add neither a dash nor a sentence.
    return publishers.empty() ? "" : msg::Sprintf("published by %s", tree::JoinComma(publishers));
  }

  std::vector<std::string> pieces;
  if (node.Is<model::CommandView>()) {
    model::CommandView command(document);
    std::vector<std::string> events = PublishedEvents(from, command);
    if (!events.empty()) pieces.push_back(msg::Sprintf("publishes %s", tree::JoinComma(events)));
    std::vector<std::string> actors = Actors(from, command.ScopeParts(), command.Actors());
    if (!actors.empty()) pieces.push_back(msg::Sprintf("issued by %s", tree::JoinComma(actors)));
  } else if (node.Is<model::QueryView>()) {
    model::QueryView query(document);
    // A query that names no read model adds no "reads" part. A named read model the model cannot
    // find is still shown, as plain text.
    if (std::optional<std::string_view> readModel = query.ReadModel().Text()) {
      model::ScopeView scope = query.ScopeParts();
      // The read model is looked up only within the query's own domain and bounded context.
      std::optional<model::ReadModelView> found =
          model_.LookupReadModel(scope.Domain(), scope.BoundedContext(), *readModel);
      pieces.push_back(
          msg::Sprintf("reads %s", found ? LinkDocument(from, *found, *readModel) : std::string(*readModel)));
    }
    std::vector<std::string> actors = Actors(from, query.ScopeParts(), query.Actors());
    if (!actors.empty()) pieces.push_back(msg::Sprintf("issued by %s", tree::JoinComma(actors)));
  } else if (node.Is<model::ReadModelView>()) {
    model::ReadModelView readModel(document);
    // Only the domain comes from the read model. Each projection supplies its own bounded context
    // and aggregate for the event lookup, so a read model can project events from other contexts.
    std::string_view domain = readModel.ScopeParts().Domain();
    std::vector<std::string> events;
    for (const model::ProjectionView& projection : model::ViewsOf<model::ProjectionView>(readModel.Projections())) {
      std::optional<std::string_view> name = projection.Event().Text();
      // A projection without an event name adds nothing, rather than an empty entry.
      if (!name) continue;
      std::optional<model::EventView> event =
          model_.LookupEvent(domain, TextOf(projection.BoundedContext()), TextOf(projection.Aggregate()), *name);
      events.push_back(event ? LinkDocument(from, *event, *name) : std::string(*name));
    }
    if (!events.empty()) pieces.push_back(msg::Sprintf("projects %s", tree::JoinComma(events)));
  }
  // For kinds with no relations, `pieces` stays empty and the joined result is the empty string.
  return tree::JoinComma(pieces);
}

// Keeps the order of the command's Publishes list, and keeps duplicates. Each name is resolved
// relative to the command itself, and names the model cannot resolve stay plain text.
std::vector<std::string> Generator::PublishedEvents(std::string_view from, const model::CommandView& command) const {
  std::vector<std::string> events;
  for (std::string_view name : tree::TextItems(command.Publishes())) {
    std::optional<model::EventView> event = model_.PublishedEvent(command, name);
    events.push_back(event ? LinkDocument(from, *event, name) : std::string(name));
  }
  return events;
}

// Resolves each actor name within the given domain and bounded context. Listed order is kept and
// duplicates are not removed.
std::vector<std::string> Generator::Actors(std::string_view from, const model::ScopeView& scope,
                                           const ast::Node& list) const {
  std::string_view domain = scope.Domain();
  std::string_view boundedContext = scope.BoundedContext();
  std::vector<std::string> actors;
  for (std::string_view name : tree::TextItems(list)) {
    std::optional<model::ActorView> actor = model_.LookupActor(domain, boundedContext, name);
    actors.push_back(actor ? LinkDocument(from, *actor, name) : std::string(name));
  }
  return actors;
}

// A context with no terms returns an empty string, so the page gets no heading at all.
std::string Generator::RenderUbiquitousLanguage(const tree::Node& node) const {
  model::BoundedContextView context(node.Document.Root());
  std::vector<model::TermView> items = model::TermsOf(context);
  if (items.empty()) return "";
  // The sort is stable, so terms with the same text keep their order from the model.
  std::stable_sort(items.begin(), items.end(), [](const model::TermView& a, const model::TermView& b) {
    return TextOf(a.Term()) < TextOf(b.Term());
  });

  std::string text = "## Ubiquitous Language\n\n";
  if (std::optional<std::string_view> language = context.Language().Text()) {
    text += msg::Sprintf("Written in `%s`.\n\n", *language);
  }
  for (const model::TermView& item : items) {
    text += msg::Sprintf("- **%s**%s%s\n", TextOf(item.Term()), kDash, TextOf(item.Definition()));
    // A term's avoided-term notes become nested list items, one per line.
    for (const model::AvoidedTermView& avoid : item.AvoidList()) text += msg::Sprintf("  - %s\n", AvoidNote(avoid));
    for (const model::TranslationView& translation : item.TranslationList()) {
      text += msg::Sprintf("  - `%s` **%s**%s%s", TextOf(translation.Language()), TextOf(translation.Term()), kDash,
                           TextOf(translation.Definition()));
      // A translation's avoided-term notes stay on the translation's own line, each after a space.
      for (const model::AvoidedTermView& avoid : translation.AvoidList()) text += msg::Sprintf(" %s", AvoidNote(avoid));
      text += "\n";
    }
  }
  // The trailing blank line separates this from the next section. RenderPage trims any surplus
  // newlines at the end of the page.
  text += "\n";
  return text;
}

// A mapping type with no known role pair lists all participants on one line. A type with a role
// pair names each of its two endpoints by role, then lists the terms.
std::string Generator::RenderContextMapping(std::string_view from, const tree::Node& node) const {
  model::ContextMappingView mapping(node.Document.Root());
  const std::string_view type = TextOf(mapping.Type());
  std::optional<model::MappingRolePair> roles = model::MappingRoles(type);
  if (!roles) {
    std::vector<std::string> participants;
    for (const model::ContextMappingEndpointView& endpoint : mapping.ParticipantList()) {
      participants.push_back(EndpointLink(from, endpoint));
    }
    return msg::Sprintf("%s: participants %s\n\n", type, tree::JoinComma(participants));
  }

  // The endpoint texts are computed once and reused in every term line.
  const std::string first = EndpointLink(from, mapping.Endpoint(roles->First));
  const std::string second = EndpointLink(from, mapping.Endpoint(roles->Second));
  std::string text = msg::Sprintf("%s: %s %s, %s %s\n\n", type, roles->First, first, roles->Second, second);
  std::vector<model::MappingTermView> terms = model::ViewsOf<model::MappingTermView>(mapping.Terms());
  if (!terms.empty()) {
    text += "## Terms\n\n";
    for (const model::MappingTermView& term : terms) {
      // Each term's side for the first role is paired with its side for the second role, in the
      // same order as the header line.
      text += msg::Sprintf("- %s in %s corresponds to %s in %s\n", TextOf(term.Side(roles->First)), first,
                           TextOf(term.Side(roles->Second)), second);
    }
    text += "\n";
  }
  return text;
}

// A bounded context is preferred over an external system. When the endpoint names neither, the
// result is an empty string.
std::string Generator::EndpointLink(std::string_view from, const model::ContextMappingEndpointView& endpoint) const {
  std::string_view domain = TextOf(endpoint.Domain());
  if (std::optional<std::string_view> name = endpoint.BoundedContext().Text()) {
    std::optional<model::BoundedContextView> context = model_.LookupBoundedContext(domain, *name);
    // An unresolved name falls back to plain text, the same as LinkDocument does when the element
    // has no node.
    return context ? LinkDocument(from, *context, *name) : std::string(*name);
  }
  if (std::optional<std::string_view> name = endpoint.ExternalSystem().Text()) {
    std::optional<model::ExternalSystemView> system = model_.LookupExternalSystem(domain, *name);
    return system ? LinkDocument(from, *system, *name) : std::string(*name);
  }
  return "";
}

}  // namespace docgen
