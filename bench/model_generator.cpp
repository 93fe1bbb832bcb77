/*
 * Generates a synthetic dorv model of close to a requested number of documents and writes it as
 * multi-document YAML files under one root folder. A planning step picks every name and size from
 * fixed word tables by index (PlanDomain, PlanAggregate), the document builders turn a plan into
 * YAML text through Doc, and BuildDomain arranges one domain's documents into the files of a
 * folder tree. GenerateModel adds domains one after another, numbering bounded contexts across the
 * whole model, and trims the last domain's context count to land nearest the target. Nothing
 * depends on time or randomness, so the same target always gives the same files.
 */
#include "bench/model_generator.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <system_error>

#include "base/settings.h"
#include "msg/format.h"

namespace bench {
namespace {

// ---------------------------------------------------------------------------
// Vocabulary. Every name is chosen by index, so a model is the same on every run.

constexpr std::array<std::string_view, 12> kDomainWords = {"retail",     "logistics",  "banking",     "insurance",
                                                           "healthcare", "travel",     "energy",      "telecom",
                                                           "education",  "publishing", "hospitality", "agriculture"};

// A context's area is entry (domain * 7 + b) % 20; since b takes consecutive values and a domain
// has at most nine contexts, the areas within one domain never repeat, and neither do the context
// names made from them.
constexpr std::array<std::string_view, 20> kAreaWords = {
    "ordering",   "billing",   "shipping", "inventory", "pricing",     "customers",   "payments",
    "returns",    "catalogue", "loyalty",  "support",   "procurement", "warehousing", "invoicing",
    "scheduling", "claims",    "accounts", "reporting", "marketing",   "compliance"};

// An aggregate is named qualifier-noun; its events are noun-<past tense>, so no
// event repeats its aggregate's name. Nouns are distinct: they are also the terms
// of the ubiquitous language.
struct AggregateWord {
  std::string_view Qualifier;
  std::string_view Noun;
  std::string_view German;
};

// An aggregate takes entry (context * 5 + position) % 24; the positions of one context are
// consecutive and at most five, so its aggregate names and nouns never repeat within a context,
// which keeps its ubiquitous-language terms distinct.
constexpr std::array<AggregateWord, 24> kAggregateWords = {{
    {"customer", "order", "Auftrag"},     {"sales", "invoice", "Rechnung"},     {"parcel", "shipment", "Sendung"},
    {"warehouse", "stock", "Bestand"},    {"supplier", "contract", "Vertrag"},  {"member", "account", "Konto"},
    {"service", "ticket", "Ticket"},      {"return", "request", "Anfrage"},     {"booking", "slot", "Zeitfenster"},
    {"loyalty", "card", "Karte"},         {"payment", "mandate", "Mandat"},     {"refund", "claim", "Anspruch"},
    {"delivery", "route", "Route"},       {"product", "listing", "Angebot"},    {"purchase", "requisition", "Bedarf"},
    {"insurance", "policy", "Police"},    {"credit", "limit", "Limit"},         {"price", "quote", "Preisangebot"},
    {"tax", "assessment", "Bescheid"},    {"audit", "finding", "Feststellung"}, {"campaign", "budget", "Budget"},
    {"vendor", "onboarding", "Aufnahme"}, {"meter", "reading", "Ablesung"},     {"travel", "itinerary", "Reiseplan"},
}};

// One lifecycle step: the imperative names the command (open-order), and the past tense names both
// the event (order-opened) and a value of the status enum.
struct Verb {
  std::string_view Imperative;
  std::string_view Past;
  std::string_view Field;  // the payload field this step adds
};

// An aggregate's steps are consecutive entries starting at its position and wrapping after the
// sixth: position 5 with three steps gives archive, open, approve.
constexpr std::array<Verb, 6> kVerbs = {{
    {"open", "opened", "openedBy"},
    {"approve", "approved", "approvedBy"},
    {"amend", "amended", "changeNote"},
    {"suspend", "suspended", "suspensionReason"},
    {"close", "closed", "closingNote"},
    {"archive", "archived", "archiveLocation"},
}};

// A context's human actor is entry context.Index % 6, so contexts next to each other across the
// whole model get different roles.
constexpr std::array<std::string_view, 6> kHumanRoles = {"clerk",      "agent",   "planner",
                                                         "dispatcher", "analyst", "coordinator"};

// The read model of an aggregate takes entry (context.Index + position) % 6.
constexpr std::array<std::string_view, 6> kParadigms = {"document",     "tabular", "key-value",
                                                        "search-index", "graph",   "column"};

struct Invariant {
  std::string_view Name;
  std::string_view Rule;
};

// An aggregate uses only its first one or two entries (AggregatePlan::Invariants), so the index
// never passes the end.
constexpr std::array<Invariant, 2> kInvariants = {{
    {"no-change-after-close", "Once closed, the record accepts no further change."},
    {"amount-never-negative", "The running amount never drops below zero."},
}};

// Context-mapping types in the order they are given to neighbouring bounded
// contexts; separate-ways is left out, since every mapped pair is crossed.
constexpr std::array<std::string_view, 6> kMappingTypes = {
    "customer-supplier", "conformist", "published-language", "partnership", "open-host-service", "shared-kernel"};

// These names are the same in every domain and bounded context; ExternalSystemDocs defines the
// three external systems once per domain, and actors, event handlers and the partner-feed mapping
// refer to them by name.
constexpr std::string_view kMailService = "mail-service";
constexpr std::string_view kPaymentGateway = "payment-gateway";
constexpr std::string_view kPartnerFeed = "partner-feed";
// The system actor of every context, named again as the second actor of the second step's command
// of each context's first aggregate.
constexpr std::string_view kSystemActor = "gateway-callback";
constexpr std::string_view kEntity = "contact-person";
constexpr std::string_view kValueObject = "money-amount";
constexpr std::string_view kDomainService = "fee-calculator";
constexpr std::string_view kBoundary = "capacity-reservations";

// Schema tags for features and domain stories; CoreVersion serves every other kind.
std::string FeatureVersion() { return std::string(base::kSchemaDomain) + "/given-when-then/v1"; }
std::string StoryVersion() { return std::string(base::kSchemaDomain) + "/domain-storytelling/v1"; }

// A word with a counter once the vocabulary wraps: retail, ..., retail-2, ...
std::string Numbered(std::string_view word, size_t round) {
  // Round 0 keeps the bare word and round r adds r + 1: domain 13 is entry 13 % 12 = 1 in round 13
  // / 12 = 1, so logistics-2.
  std::string name(word);
  if (round > 0) name += "-" + std::to_string(round + 1);
  return name;
}

// "an order", "a ticket".
std::string WithArticle(std::string_view noun) {
  // Only a lowercase first vowel takes an; an empty noun gives a and a blank.
  bool vowel = !noun.empty() && std::string_view("aeiou").find(noun.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(noun);
}

// A payload value that looks like an identifier, the same for the same inputs.
std::string SampleId(std::string_view prefix, size_t n) {
  // Always six digits, 100000 to 999999, after at most three letters of the prefix: prefix order
  // with n = 7 gives ord-100007. The same prefix and n always give the same id, which lets a
  // feature's given, when and then agree.
  std::string digits = std::to_string(100000 + n % 900000);
  return std::string(prefix.substr(0, 3)) + "-" + digits;
}

// ---------------------------------------------------------------------------
// The plan: names and sizes of everything in one domain.

struct AggregatePlan {
  std::string Name;     // customer-order
  std::string Noun;     // order
  std::string German;   // Auftrag
  std::string IdField;  // orderId
  // Two to four verbs (see PlanAggregate); every aggregate has at least two steps, which
  // ProcessManagerDoc needs when it names Event(1).
  std::vector<Verb> Steps;
  // How many leading entries of kInvariants apply: 1 or 2.
  size_t Invariants = 1;

  // Command and Event take a step index below Steps.size(): step 0 of customer-order gives
  // open-order and order-opened when its first verb is open.
  std::string Command(size_t step) const { return std::string(Steps[step].Imperative) + "-" + Noun; }
  std::string Event(size_t step) const { return Noun + "-" + std::string(Steps[step].Past); }
  // QueryDoc, ReadModelDoc and the features refer to the read model and query by these derived
  // names: customer-order-overview and find-order.
  std::string ReadModel() const { return Name + "-overview"; }
  std::string Query() const { return "find-" + Noun; }
};

struct ContextPlan {
  size_t Index = 0;  // among all bounded contexts of the model
  // The area, a hyphen and the domain name, such as ordering-retail.
  std::string Name;
  std::string Area;
  std::string Human;
  std::vector<AggregatePlan> Aggregates;
};

struct DomainPlan {
  // The domain's index in the model; it also chooses the context-mapping types and seeds the
  // process manager's sample ids.
  size_t Index = 0;
  std::string Name;
  std::vector<ContextPlan> Contexts;
};

// Context 2, position 1 takes word (2 * 5 + 1) % 24 = 11, refund-claim; steps 2 + (3 % 3) = 2,
// verbs 1 and 2, approve and amend; invariants 1 + 1 % 2 = 2.
AggregatePlan PlanAggregate(size_t context, size_t position) {
  const AggregateWord& word = kAggregateWords[(context * 5 + position) % kAggregateWords.size()];
  AggregatePlan plan;
  plan.Name = std::string(word.Qualifier) + "-" + std::string(word.Noun);
  plan.Noun = word.Noun;
  plan.German = word.German;
  plan.IdField = plan.Noun + "Id";
  size_t steps = 2 + (context + position) % 3;
  for (size_t i = 0; i < steps; ++i) plan.Steps.push_back(kVerbs[(position + i) % kVerbs.size()]);
  plan.Invariants = 1 + position % 2;
  return plan;
}

// firstContext is the number of contexts in earlier domains, so Index counts contexts across the
// whole model. Each context gets 3 to 5 aggregates from 3 + Index % 3, so every context has a
// second aggregate, which ProcessManagerDoc may pick.
DomainPlan PlanDomain(size_t domain, size_t contexts, size_t firstContext) {
  DomainPlan plan;
  plan.Index = domain;
  plan.Name = Numbered(kDomainWords[domain % kDomainWords.size()], domain / kDomainWords.size());
  for (size_t b = 0; b < contexts; ++b) {
    ContextPlan context;
    context.Index = firstContext + b;
    context.Area = kAreaWords[(domain * 7 + b) % kAreaWords.size()];
    context.Name = context.Area + "-" + plan.Name;
    context.Human = kHumanRoles[context.Index % kHumanRoles.size()];
    size_t aggregates = 3 + context.Index % 3;
    for (size_t a = 0; a < aggregates; ++a) context.Aggregates.push_back(PlanAggregate(context.Index, a));
    plan.Contexts.push_back(std::move(context));
  }
  return plan;
}

// Writes `depth`-indented lines "name: value" of an aggregate's event payload.
void SamplePayload(Doc& doc, int depth, const AggregatePlan& aggregate, size_t step, size_t seed) {
  // The day of the month is 10 plus the step, and the id depends only on the noun and the seed, so
  // two calls with the same step and seed write the same lines.
  doc.Quoted(depth, aggregate.IdField, SampleId(aggregate.Noun, seed));
  doc.Quoted(depth, "occurredOn", "2024-03-" + std::to_string(10 + step));
  doc.Quoted(depth, aggregate.Steps[step].Field, "recorded by the " + aggregate.Noun + " desk");
}

// A YAML flow sequence: the list a, b becomes [a, b].
std::string Flow(std::string_view list) { return "[" + std::string(list) + "]"; }

// The past tenses joined by a comma and a blank, such as opened, approved; AggregateDoc uses them
// as the status enum.
std::string StepNames(const AggregatePlan& aggregate) {
  std::string names;
  for (size_t i = 0; i < aggregate.Steps.size(); ++i) {
    if (i > 0) names += ", ";
    names += aggregate.Steps[i].Past;
  }
  return names;
}

// ---------------------------------------------------------------------------
// Documents of one bounded context.

std::string BoundedContextDoc(const DomainPlan& domain, const ContextPlan& context) {
  // One term per aggregate noun, which never repeat within a context, then two fixed terms. Even
  // positions also get a term to avoid, and positions 0 and 3 get a German translation from
  // kAggregateWords.
  Doc doc;
  doc.Header(CoreVersion(), "bounded-context", context.Name);
  // The argument >- starts a folded block scalar, whose text follows as the indented lines below.
  doc.Description(">-");
  doc.Line(1, "Owns the " + context.Area + " of " + domain.Name + ": its records, the rules that keep");
  doc.Line(1, "them consistent and the views other teams read.");
  doc.DomainScope(domain.Name);
  doc.Key(0, "language", "en");
  doc.Line(0, "ubiquitousLanguage:");
  for (size_t a = 0; a < context.Aggregates.size(); ++a) {
    const AggregatePlan& aggregate = context.Aggregates[a];
    doc.Line(1, "- term: " + aggregate.Noun);
    doc.Key(2, "definition",
            "One " + aggregate.Noun + " handled by " + context.Area + ", from " +
                std::string(aggregate.Steps.front().Past) + " until " + std::string(aggregate.Steps.back().Past) + ".");
    if (a % 2 == 0) {
      doc.Line(2, "avoid:");
      doc.Line(3, "- term: " + aggregate.Noun + " record");
      doc.Key(4, "reason", "names the storage, not the concept");
    }
    if (a % 3 == 0) {
      doc.Line(2, "translations:");
      doc.Line(3, "- language: de");
      doc.Key(4, "term", aggregate.German);
      doc.Key(4, "definition", "Ein Vorgang der Abteilung " + context.Area + ".");
    }
  }
  doc.Line(1, "- term: contact person");
  doc.Key(2, "definition", "The person outside the company whom " + context.Area + " talks to.");
  doc.Line(1, "- term: capacity");
  doc.Key(2, "definition", "The units of work that can be reserved for one resource and period.");
  return doc.Take();
}

// Two actors per context: its human role, and the system actor backed by the payment gateway that
// ExternalSystemDocs defines in the same domain.
std::vector<std::string> ActorDocs(const DomainPlan& domain, const ContextPlan& context) {
  Doc human;
  human.Header(CoreVersion(), "actor", context.Human);
  human.Description("The member of staff who runs " + context.Area + " day to day.");
  human.ContextScope(domain.Name, context.Name);
  human.Key(0, "type", "human");
  human.Line(0, "responsibilities:");
  human.Line(1, "- opens and amends records on behalf of customers");
  human.Line(1, "- answers questions about the state of a record");
  Doc system;
  system.Header(CoreVersion(), "actor", kSystemActor);
  system.Description("The payment gateway confirming a step by callback.");
  system.ContextScope(domain.Name, context.Name);
  system.Key(0, "type", "system");
  system.Line(0, "responsibilities:");
  system.Line(1, "- confirms approvals that need a settled payment");
  system.Line(0, "backedBy:");
  system.Line(1, std::string("- ") + std::string(kPaymentGateway));
  return {human.Take(), system.Take()};
}

// The state schema's status enum lists the steps' past tenses, and the invariants are the first
// one or two of kInvariants. Every fourth context by global index also gets a team label.
std::string AggregateDoc(const DomainPlan& domain, const ContextPlan& context, const AggregatePlan& aggregate) {
  Doc doc;
  doc.Line(0, "# The " + aggregate.Name + " aggregate with its commands and events.");
  doc.Header(CoreVersion(), "aggregate", aggregate.Name);
  doc.Description("One " + aggregate.Noun + " of " + context.Area + ", with its full lifecycle.");
  if (context.Index % 4 == 0) {
    doc.Line(0, "metadata:");
    doc.Line(1, "labels:");
    doc.Key(2, "team", context.Area);
  }
  doc.ContextScope(domain.Name, context.Name);
  doc.Line(0, "identifiedBy:");
  doc.Key(1, "source", "state");
  doc.Key(1, "field", aggregate.IdField);
  doc.ObjectSchema(0, "state");
  doc.Property(2, aggregate.IdField, "string", "uuid");
  doc.Line(2, "status:");
  doc.Key(3, "type", "string");
  doc.Key(3, "enum", Flow(StepNames(aggregate)));
  doc.Line(2, "amountCents:");
  doc.Key(3, "type", "integer");
  doc.Key(3, "minimum", "0");
  doc.Property(2, "updatedOn", "string", "date");
  doc.Key(1, "required", Flow(aggregate.IdField + ", status"));
  doc.Line(0, "invariants:");
  for (size_t i = 0; i < aggregate.Invariants; ++i) {
    doc.Line(1, "- name: " + std::string(kInvariants[i].Name));
    doc.Key(2, "rule", kInvariants[i].Rule);
  }
  return doc.Take();
}

// Each command publishes the event of the same step. withSystemActor is true only for the second
// step of a context's first aggregate, and only step 0 carries the uniqueness constraint.
std::string CommandDoc(const DomainPlan& domain, const ContextPlan& context, const AggregatePlan& aggregate,
                       size_t step, bool withSystemActor) {
  const Verb& verb = aggregate.Steps[step];
  Doc doc;
  doc.Header(CoreVersion(), "command", aggregate.Command(step));
  doc.Description("Asks to " + std::string(verb.Imperative) + " one " + aggregate.Noun + ".");
  doc.ContextScope(domain.Name, context.Name);
  doc.Key(1, "aggregate", aggregate.Name);
  doc.ObjectSchema(0, "data");
  doc.Property(2, aggregate.IdField, "string", "uuid");
  doc.Property(2, verb.Field, "string");
  doc.Key(1, "required", Flow(aggregate.IdField + ", " + std::string(verb.Field)));
  doc.Line(0, "publishes:");
  doc.Line(1, "- " + aggregate.Event(step));
  doc.Line(0, "actors:");
  doc.Line(1, "- " + context.Human);
  if (withSystemActor) doc.Line(1, "- " + std::string(kSystemActor));
  if (step == 0) {
    doc.Line(0, "constraints:");
    doc.Line(1, "- name: unique-" + aggregate.Noun + "-id");
    doc.Key(2, "rule", "The identifier must not belong to another " + aggregate.Noun + ".");
  }
  return doc.Take();
}

// The required fields are the id, occurredOn and the step's field, the ones SamplePayload writes
// into every feature payload; amountCents is declared but not required.
std::string EventDoc(const DomainPlan& domain, const ContextPlan& context, const AggregatePlan& aggregate,
                     size_t step) {
  const Verb& verb = aggregate.Steps[step];
  Doc doc;
  doc.Header(CoreVersion(), "event", aggregate.Event(step));
  doc.ContextScope(domain.Name, context.Name);
  doc.Key(1, "aggregate", aggregate.Name);
  doc.ObjectSchema(0, "data");
  doc.Property(2, aggregate.IdField, "string", "uuid");
  doc.Property(2, "occurredOn", "string", "date");
  doc.Property(2, verb.Field, "string");
  doc.Line(2, "amountCents:");
  doc.Key(3, "type", "integer");
  doc.Key(1, "required", Flow(aggregate.IdField + ", occurredOn, " + std::string(verb.Field)));
  return doc.Take();
}

// The read model of one aggregate. The first aggregate's read model of every
// bounded context but the domain's first also follows the previous context's
// first aggregate, a crossing that the context mapping between the two covers.
std::string ReadModelDoc(const DomainPlan& domain, const ContextPlan& context, const AggregatePlan& aggregate,
                         const ContextPlan* upstream, size_t position) {
  Doc doc;
  doc.Header(CoreVersion(), "read-model", aggregate.ReadModel());
  doc.Description("Every " + aggregate.Noun + " with its current status, for the " + context.Human + "'s screens.");
  doc.ContextScope(domain.Name, context.Name);
  doc.Line(0, "projections:");
  // One projection per step, each setting the status to that step's past tense.
  for (size_t step = 0; step < aggregate.Steps.size(); ++step) {
    doc.Line(1, "- boundedContext: " + context.Name);
    doc.Key(2, "aggregate", aggregate.Name);
    doc.Key(2, "event", aggregate.Event(step));
    doc.Key(2, "rule", "Set the status to " + std::string(aggregate.Steps[step].Past) + ".");
  }
  // AppendContextFiles passes upstream only for aggregate 0 of a context after the domain's first;
  // the added projection names the upstream aggregate's step-0 event.
  if (upstream != nullptr) {
    const AggregatePlan& source = upstream->Aggregates.front();
    doc.Line(1, "- boundedContext: " + upstream->Name);
    doc.Key(2, "aggregate", source.Name);
    doc.Key(2, "event", source.Event(0));
    doc.Key(2, "rule", "Note the related " + source.Noun + " next to the entry.");
  }
  // position is the aggregate's index in its context, so the read models of one context spread
  // over the paradigms.
  doc.Key(0, "paradigm", kParadigms[(context.Index + position) % kParadigms.size()]);
  doc.ObjectSchema(0, "schema");
  doc.Property(2, aggregate.IdField, "string");
  doc.Property(2, "status", "string");
  doc.Property(2, "lastChangedOn", "string", "date");
  return doc.Take();
}

// Names its read model by ReadModel(), the name ReadModelDoc gives it in the same context.
std::string QueryDoc(const DomainPlan& domain, const ContextPlan& context, const AggregatePlan& aggregate) {
  Doc doc;
  doc.Header(CoreVersion(), "query", aggregate.Query());
  doc.Description("Looks one " + aggregate.Noun + " up by its identifier.");
  doc.ContextScope(domain.Name, context.Name);
  doc.Key(0, "readModel", aggregate.ReadModel());
  doc.ObjectSchema(0, "parameters");
  doc.Property(2, aggregate.IdField, "string");
  doc.Key(1, "required", Flow(aggregate.IdField));
  doc.ObjectSchema(0, "result");
  doc.Property(2, "status", "string");
  doc.Property(2, "lastChangedOn", "string", "date");
  doc.Line(0, "actors:");
  doc.Line(1, "- " + context.Human);
  return doc.Take();
}

// The same entity name is written in every context, identified by the contactId field of its
// schema.
std::string EntityDoc(const DomainPlan& domain, const ContextPlan& context) {
  Doc doc;
  doc.Header(CoreVersion(), "entity", kEntity);
  doc.Description("A person " + context.Area + " corresponds with; imported from the address book.");
  doc.ContextScope(domain.Name, context.Name);
  doc.ObjectSchema(0, "schema");
  doc.Property(2, "contactId", "string");
  doc.Property(2, "fullName", "string");
  doc.Property(2, "email", "string", "email");
  doc.Key(1, "required", "[contactId, fullName]");
  doc.Line(0, "identifiedBy:");
  doc.Key(1, "source", "schema");
  doc.Key(1, "field", "contactId");
  return doc.Take();
}

std::string ValueObjectDoc(const DomainPlan& domain, const ContextPlan& context) {
  Doc doc;
  doc.Header(CoreVersion(), "value-object", kValueObject);
  doc.Description("An amount of money in one currency.");
  doc.ContextScope(domain.Name, context.Name);
  doc.ObjectSchema(0, "schema");
  doc.Property(2, "amountCents", "integer");
  doc.Line(2, "currency:");
  doc.Key(3, "type", "string");
  // Single quotes keep the regular expression as one string scalar in the YAML.
  doc.Key(3, "pattern", "'^[A-Z]{3}$'");
  doc.Key(1, "required", "[amountCents, currency]");
  doc.Line(0, "invariants:");
  doc.Line(1, "- name: known-currency");
  doc.Key(2, "rule", "The currency is one of the ISO 4217 codes in use.");
  return doc.Take();
}

std::string DomainServiceDoc(const DomainPlan& domain, const ContextPlan& context) {
  Doc doc;
  doc.Header(CoreVersion(), "domain-service", kDomainService);
  doc.Description("Works out the fees of " + context.Area + " from the tariff in force.");
  doc.ContextScope(domain.Name, context.Name);
  doc.Line(0, "functions:");
  doc.Line(1, "- name: fee-for");
  doc.Key(2, "description", "The fee for an amount on a given day.");
  // Nested at depth 2 under the function, so its properties go at 4 and its required list at 3:
  // the same offsets as ObjectSchema at depth 0 with properties at 2 and required at 1 elsewhere.
  doc.ObjectSchema(2, "arguments");
  doc.Property(4, "amountCents", "integer");
  doc.Property(4, "on", "string", "date");
  doc.Key(3, "required", "[amountCents]");
  doc.Line(2, "returns:");
  doc.Key(3, "type", "integer");
  doc.Line(2, "rules:");
  doc.Line(3, "- name: rounded-to-cents");
  doc.Key(4, "rule", "Fees are rounded half up to whole cents.");
  return doc.Take();
}

// The dynamic consistency boundary with its two commands and free-standing events.
std::vector<std::string> BoundaryDocs(const DomainPlan& domain, const ContextPlan& context) {
  // Five documents: the boundary, then a reserve and a release command, then their two events. The
  // events the boundary consults are the ones those commands publish, all in the same context.
  std::vector<std::string> docs;
  Doc boundary;
  boundary.Line(0, "# Reservations are decided per resource and period, across all of them.");
  boundary.Header(CoreVersion(), "dynamic-consistency-boundary", kBoundary);
  boundary.Description("Decides whether capacity of one resource in one period can be reserved or released.");
  boundary.ContextScope(domain.Name, context.Name);
  boundary.Line(0, "identifiedBy:");
  boundary.Line(1, "- name: resource");
  boundary.Key(2, "source", "command-payload");
  boundary.Key(2, "field", "resourceId");
  boundary.Line(1, "- name: period");
  boundary.Key(2, "source", "command-payload");
  boundary.Key(2, "field", "periodStart");
  boundary.Line(0, "consults:");
  for (std::string_view event : {"capacity-reserved", "capacity-released"}) {
    boundary.Line(1, "- boundedContext: " + context.Name);
    boundary.Key(2, "event", event);
    boundary.Key(2, "criteria", "Occurrences for the same resource and period.");
  }
  boundary.Line(0, "invariants:");
  boundary.Line(1, "- name: never-overbooked");
  boundary.Key(2, "rule", "Reserved units never exceed the capacity of the resource in the period.");
  docs.push_back(boundary.Take());

  struct Step {
    std::string_view Command, Event, Description;
  };
  for (const Step& step : {Step{"reserve-capacity", "capacity-reserved", "Reserves units of a resource."},
                           Step{"release-capacity", "capacity-released", "Gives reserved units back."}}) {
    Doc command;
    command.Header(CoreVersion(), "command", step.Command);
    command.Description(step.Description);
    command.ContextScope(domain.Name, context.Name);
    command.Key(1, "dynamicConsistencyBoundary", kBoundary);
    command.ObjectSchema(0, "data");
    command.Property(2, "resourceId", "string");
    command.Property(2, "periodStart", "string", "date");
    command.Property(2, "units", "integer");
    command.Key(1, "required", "[resourceId, periodStart, units]");
    command.Line(0, "publishes:");
    command.Line(1, "- " + std::string(step.Event));
    command.Line(0, "actors:");
    command.Line(1, "- " + context.Human);
    docs.push_back(command.Take());
  }
  for (std::string_view name : {"capacity-reserved", "capacity-released"}) {
    Doc event;
    event.Header(CoreVersion(), "event", name);
    event.ContextScope(domain.Name, context.Name);
    event.ObjectSchema(0, "data");
    event.Property(2, "resourceId", "string");
    event.Property(2, "periodStart", "string", "date");
    event.Property(2, "units", "integer");
    event.Key(1, "required", "[resourceId, periodStart, units]");
    docs.push_back(event.Take());
  }
  return docs;
}

// ---------------------------------------------------------------------------
// Features.

void FeatureHeader(Doc& doc, std::string_view name, std::string_view description, std::string_view domain) {
  // Every feature is scoped to its domain; each caller then adds the bounded context and the unit
  // under test at depth 1.
  doc.Header(FeatureVersion(), "feature", name);
  doc.Description(description);
  doc.DomainScope(domain);
}

// One scenario per command, then one rejection per invariant.
std::string AggregateFeatureDoc(const DomainPlan& domain, const ContextPlan& context, const AggregatePlan& aggregate) {
  Doc doc;
  FeatureHeader(doc, aggregate.Name + "-lifecycle", "How one " + aggregate.Noun + " moves through its steps.",
                domain.Name);
  doc.Key(1, "boundedContext", context.Name);
  doc.Key(1, "aggregate", aggregate.Name);
  doc.Line(0, "scenarios:");
  for (size_t step = 0; step < aggregate.Steps.size(); ++step) {
    doc.Line(1, "- name: " + aggregate.Command(step) + "-succeeds");
    // The first step starts from no history; every later step starts from the event of the step
    // before it.
    if (step == 0) {
      doc.Line(2, "given: []");
    } else {
      doc.Line(2, "given:");
      doc.Line(3, "- event: " + aggregate.Event(step - 1));
      doc.Line(4, "data:");
      // All payloads of one scenario use seed Index + step, so given, when and then name the same
      // id: context 4, step 2, noun order gives ord-100006.
      SamplePayload(doc, 5, aggregate, step - 1, context.Index + step);
    }
    doc.Line(2, "when:");
    doc.Key(3, "command", aggregate.Command(step));
    doc.Key(3, "actor", context.Human);
    doc.Line(3, "data:");
    doc.Quoted(4, aggregate.IdField, SampleId(aggregate.Noun, context.Index + step));
    doc.Quoted(4, aggregate.Steps[step].Field, "as agreed on the phone");
    doc.Line(2, "then:");
    doc.Line(3, "events:");
    doc.Line(4, "- event: " + aggregate.Event(step));
    doc.Line(5, "data:");
    SamplePayload(doc, 6, aggregate, step, context.Index + step);
  }
  // Each rejection replays the last step's event and tries the first command again, expecting the
  // invariant by name.
  for (size_t i = 0; i < aggregate.Invariants; ++i) {
    size_t last = aggregate.Steps.size() - 1;
    doc.Line(1, "- name: " + std::string(kInvariants[i].Name) + "-holds");
    doc.Line(2, "given:");
    doc.Line(3, "- event: " + aggregate.Event(last));
    doc.Line(4, "data:");
    SamplePayload(doc, 5, aggregate, last, context.Index);
    doc.Line(2, "when:");
    doc.Key(3, "command", aggregate.Command(0));
    doc.Key(3, "actor", context.Human);
    doc.Line(3, "data:");
    doc.Quoted(4, aggregate.IdField, SampleId(aggregate.Noun, context.Index));
    doc.Quoted(4, aggregate.Steps[0].Field, "a second attempt");
    doc.Line(2, "then:");
    doc.Line(3, "rejection:");
    doc.Key(4, "invariant", kInvariants[i].Name);
  }
  return doc.Take();
}

std::string BoundaryFeatureDoc(const DomainPlan& domain, const ContextPlan& context) {
  // Writes the three capacity fields; units stays unquoted so it reads as an integer.
  auto capacity = [](Doc& doc, int depth, std::string_view units) {
    doc.Quoted(depth, "resourceId", "room-12");
    doc.Quoted(depth, "periodStart", "2024-04-01");
    doc.Key(depth, "units", units);
  };
  Doc doc;
  FeatureHeader(doc, "reserving-capacity", "Reservations within and beyond the capacity of a resource.", domain.Name);
  doc.Key(1, "boundedContext", context.Name);
  doc.Key(1, "dynamicConsistencyBoundary", kBoundary);
  doc.Line(0, "scenarios:");
  doc.Line(1, "- name: reservation-within-capacity");
  doc.Line(2, "when:");
  doc.Key(3, "command", "reserve-capacity");
  doc.Key(3, "actor", context.Human);
  doc.Line(3, "data:");
  capacity(doc, 4, "2");
  doc.Line(2, "then:");
  doc.Line(3, "events:");
  doc.Line(4, "- event: capacity-reserved");
  doc.Line(5, "data:");
  capacity(doc, 6, "2");
  // A history of ten reserved units followed by a request for one more must be refused by
  // never-overbooked.
  doc.Line(1, "- name: overbooking-is-refused");
  doc.Line(2, "given:");
  doc.Line(3, "- boundedContext: " + context.Name);
  doc.Key(4, "event", "capacity-reserved");
  doc.Line(4, "data:");
  capacity(doc, 5, "10");
  doc.Line(2, "when:");
  doc.Key(3, "command", "reserve-capacity");
  doc.Key(3, "actor", context.Human);
  doc.Line(3, "data:");
  capacity(doc, 4, "1");
  doc.Line(2, "then:");
  doc.Line(3, "rejection:");
  doc.Key(4, "invariant", "never-overbooked");
  return doc.Take();
}

// Written only for the first aggregate of each context (see AppendContextFiles); after its first
// event the query must show the first step's status.
std::string ReadModelFeatureDoc(const DomainPlan& domain, const ContextPlan& context, const AggregatePlan& aggregate) {
  Doc doc;
  FeatureHeader(doc, aggregate.ReadModel() + "-lookups", "What the overview shows after each step.", domain.Name);
  doc.Key(1, "boundedContext", context.Name);
  doc.Key(1, "readModel", aggregate.ReadModel());
  doc.Line(0, "scenarios:");
  doc.Line(1, "- name: opened-" + aggregate.Noun + "-is-listed");
  doc.Line(2, "given:");
  doc.Line(3, "- boundedContext: " + context.Name);
  doc.Key(4, "aggregate", aggregate.Name);
  doc.Key(4, "event", aggregate.Event(0));
  doc.Line(4, "data:");
  SamplePayload(doc, 5, aggregate, 0, context.Index);
  doc.Line(2, "when:");
  doc.Key(3, "query", aggregate.Query());
  doc.Line(3, "parameters:");
  doc.Quoted(4, aggregate.IdField, SampleId(aggregate.Noun, context.Index));
  doc.Line(2, "then:");
  doc.Line(3, "result:");
  doc.Key(4, "status", aggregate.Steps[0].Past);
  // The same day that SamplePayload writes for step 0.
  doc.Quoted(4, "lastChangedOn", "2024-03-10");
  return doc.Take();
}

// ---------------------------------------------------------------------------
// Documents of the domain as a whole.

std::string DomainDoc(const DomainPlan& domain) {
  Doc doc;
  doc.Line(0, "# The " + domain.Name + " domain and its strategic classification.");
  doc.Header(CoreVersion(), "domain", domain.Name);
  doc.Description(">-");
  doc.Line(1, "Everything the " + domain.Name + " business does, from the first contact with a");
  doc.Line(1, "customer to the last invoice, split into bounded contexts by team.");
  return doc.Take();
}

// Groups of up to three consecutive contexts, typed core, supporting and generic in turn and named
// after the group's first area: seven contexts give 0 to 2 core, 3 to 5 supporting and 6 generic.
std::vector<std::string> SubdomainDocs(const DomainPlan& domain) {
  constexpr std::array<std::string_view, 3> kTypes = {"core", "supporting", "generic"};
  std::vector<std::string> docs;
  for (size_t first = 0, group = 0; first < domain.Contexts.size(); first += 3, ++group) {
    Doc doc;
    doc.Header(CoreVersion(), "subdomain", domain.Contexts[first].Area + "-and-neighbours");
    doc.Description("The contexts that one group of teams looks after.");
    doc.DomainScope(domain.Name);
    doc.Key(0, "type", kTypes[group % kTypes.size()]);
    doc.Line(0, "boundedContexts:");
    for (size_t b = first; b < domain.Contexts.size() && b < first + 3; ++b) {
      doc.Line(1, "- " + domain.Contexts[b].Name);
    }
    docs.push_back(doc.Take());
  }
  return docs;
}

// Three systems in every domain: outbound mail, the bidirectional payment gateway and the inbound
// partner feed, which other documents refer to by these fixed names.
std::vector<std::string> ExternalSystemDocs(const DomainPlan& domain) {
  struct System {
    std::string_view Name, Direction, Category, Capability;
  };
  std::vector<std::string> docs;
  for (const System& system : {System{kMailService, "outbound", "mail", "send a templated message"},
                               System{kPaymentGateway, "bidirectional", "payment", "confirm a payment by callback"},
                               System{kPartnerFeed, "inbound", "integration", "deliver partner records nightly"}}) {
    Doc doc;
    doc.Header(CoreVersion(), "external-system", system.Name);
    doc.Description("A service outside " + domain.Name + " that the model talks to.");
    doc.DomainScope(domain.Name);
    doc.Key(0, "direction", system.Direction);
    doc.Key(0, "category", system.Category);
    doc.Line(0, "capabilities:");
    doc.Line(1, "- " + std::string(system.Capability));
    docs.push_back(doc.Take());
  }
  return docs;
}

// Writes a role key holding the domain and bounded context of one side of a mapping.
void Endpoint(Doc& doc, std::string_view role, std::string_view domain, std::string_view context) {
  doc.Line(0, std::string(role) + ":");
  doc.Key(1, "domain", domain);
  doc.Key(1, "boundedContext", context);
}

// The mapping between neighbouring contexts `upstream` and `downstream`. The
// first role of each directional type is the downstream side.
std::string MappingDoc(const DomainPlan& domain, const ContextPlan& upstream, const ContextPlan& downstream,
                       size_t position) {
  struct Roles {
    std::string_view Type, DownstreamRole, UpstreamRole;
  };
  constexpr std::array<Roles, 6> kRoles = {{{"customer-supplier", "customer", "supplier"},
                                            {"conformist", "conformist", "upstream"},
                                            {"published-language", "consumer", "publisher"},
                                            {"partnership", "", ""},
                                            {"open-host-service", "consumer", "host"},
                                            {"shared-kernel", "", ""}}};
  // position is the downstream context's index, from 1, so the type rotates along a domain and
  // shifts by one from domain to domain: domain 0, position 3 is partnership.
  const Roles& roles = kRoles[(domain.Index + position) % kRoles.size()];
  Doc doc;
  doc.Header(CoreVersion(), "context-mapping", upstream.Name + "-and-" + downstream.Name);
  doc.Description("How " + downstream.Area + " works with what " + upstream.Area + " provides.");
  doc.Key(0, "type", roles.Type);
  // The symmetric types, partnership and shared-kernel, have no roles: both contexts go into
  // participants and no terms are written.
  if (roles.DownstreamRole.empty()) {
    doc.Line(0, "participants:");
    doc.Line(1, "- domain: " + domain.Name);
    doc.Key(2, "boundedContext", upstream.Name);
    doc.Line(1, "- domain: " + domain.Name);
    doc.Key(2, "boundedContext", downstream.Name);
    return doc.Take();
  }
  // The downstream side goes first; terms pair the first aggregate noun of each side under their
  // roles.
  Endpoint(doc, roles.DownstreamRole, domain.Name, downstream.Name);
  Endpoint(doc, roles.UpstreamRole, domain.Name, upstream.Name);
  doc.Line(0, "terms:");
  doc.Line(1, "- " + std::string(roles.DownstreamRole) + ": " + downstream.Aggregates.front().Noun);
  doc.Key(2, roles.UpstreamRole, upstream.Aggregates.front().Noun);
  return doc.Take();
}

std::string PartnerFeedMappingDoc(const DomainPlan& domain, const ContextPlan& context) {
  // The one anti-corruption layer of a domain, called only for its first context, which shields
  // itself from the partner feed.
  Doc doc;
  doc.Header(CoreVersion(), "context-mapping", context.Name + "-shields-" + std::string(kPartnerFeed));
  doc.Description("The partner feed's records are translated at the edge into our own terms.");
  doc.Key(0, "type", "anti-corruption-layer");
  Endpoint(doc, "downstream", domain.Name, context.Name);
  doc.Line(0, "upstream:");
  doc.Key(1, "domain", domain.Name);
  doc.Key(1, "externalSystem", kPartnerFeed);
  return doc.Take();
}

// Shared by policies, event handlers and process managers, which differ only in owner and
// strategy.
void Idempotency(Doc& doc, std::string_view owner, std::string_view strategy) {
  doc.Key(0, "deliveryGuarantee", "at-least-once");
  doc.Line(0, "idempotency:");
  doc.Key(1, "owner", owner);
  doc.Key(1, "strategy", strategy);
}

// An item naming an event of one aggregate in a context; CommandReference below names a command
// the same way.
void EventReference(Doc& doc, int depth, std::string_view context, const AggregatePlan& aggregate, size_t step) {
  doc.Line(depth, "- boundedContext: " + std::string(context));
  doc.Key(depth + 1, "aggregate", aggregate.Name);
  doc.Key(depth + 1, "event", aggregate.Event(step));
}

void CommandReference(Doc& doc, int depth, std::string_view context, const AggregatePlan& aggregate, size_t step) {
  doc.Line(depth, "- boundedContext: " + std::string(context));
  doc.Key(depth + 1, "aggregate", aggregate.Name);
  doc.Key(depth + 1, "command", aggregate.Command(step));
}

// When the upstream context's first aggregate reaches its last step, the
// downstream context's first aggregate is opened.
std::string PolicyDoc(const DomainPlan& domain, const ContextPlan& upstream, const ContextPlan& downstream) {
  const AggregatePlan& source = upstream.Aggregates.front();
  const AggregatePlan& target = downstream.Aggregates.front();
  Doc doc;
  doc.Header(CoreVersion(), "policy", downstream.Name + "-follows-" + upstream.Name);
  doc.Description("Whenever " + WithArticle(source.Noun) + " is " + std::string(source.Steps.back().Past) + ", " +
                  WithArticle(target.Noun) + " is opened.");
  doc.DomainScope(domain.Name);
  Idempotency(doc, "not-required", "Opening the same record twice is refused by its unique identifier.");
  doc.Line(0, "handles:");
  // The last step, Steps.size() - 1, which is at least 1 since every aggregate has two steps or
  // more.
  EventReference(doc, 1, upstream.Name, source, source.Steps.size() - 1);
  doc.Line(0, "emits:");
  CommandReference(doc, 1, downstream.Name, target, 0);
  return doc.Take();
}

// Handles the first event of every aggregate of the context; contexts with an even global index
// also get a second side effect.
std::string EventHandlerDoc(const DomainPlan& domain, const ContextPlan& context) {
  Doc doc;
  doc.Header(CoreVersion(), "event-handler", context.Name + "-notifications");
  doc.Description("Tells customers by mail when one of their records in " + context.Area + " changes.");
  doc.DomainScope(domain.Name);
  Idempotency(doc, "downstream", "The mail service drops messages whose event id it has seen.");
  doc.Line(0, "handles:");
  for (const AggregatePlan& aggregate : context.Aggregates) EventReference(doc, 1, context.Name, aggregate, 0);
  doc.Line(0, "sideEffects:");
  doc.Line(1, "- type: external-call");
  doc.Key(2, "externalSystem", kMailService);
  doc.Key(2, "rule", "Send the notice in the customer's language.");
  if (context.Index % 2 == 0) {
    doc.Line(1, "- type: other");
    doc.Key(2, "rule", "Count the notices sent for the monthly report.");
  }
  return doc.Take();
}

// Follows the first aggregate of the first context from its first step: a
// reminder after three days, and at the deadline the next context takes over.
std::string ProcessManagerName(const DomainPlan& domain) {
  return domain.Contexts.front().Aggregates.front().Noun + "-follow-up";
}

// With one context, next falls back to the first; target is the next context's second aggregate,
// which exists because every context has three or more. watched.Event(1) below exists because
// every aggregate has two steps or more.
std::string ProcessManagerDoc(const DomainPlan& domain) {
  const ContextPlan& first = domain.Contexts.front();
  const ContextPlan& next = domain.Contexts.size() > 1 ? domain.Contexts[1] : first;
  const AggregatePlan& watched = first.Aggregates.front();
  const AggregatePlan& target = next.Aggregates.size() > 1 ? next.Aggregates[1] : next.Aggregates.front();
  Doc doc;
  doc.Header(CoreVersion(), "process-manager", ProcessManagerName(domain));
  doc.Description(">-");
  doc.Line(1, "Watches every " + watched.Noun + " from the moment it is " + std::string(watched.Steps[0].Past) +
                  ": it sends a reminder after three days and hands over at the deadline.");
  doc.DomainScope(domain.Name);
  Idempotency(doc, "self", "Each instance remembers the ids of the events it has applied.");
  doc.Line(0, "correlatedBy:");
  doc.Key(1, "source", "event-field");
  doc.Key(1, "field", watched.IdField);
  doc.ObjectSchema(0, "state");
  doc.Property(2, watched.IdField, "string");
  doc.Property(2, "dueOn", "string", "date");
  doc.Property(2, "reminded", "boolean");
  doc.Key(1, "required", Flow(watched.IdField + ", dueOn"));
  doc.Line(0, "startsWhen:");
  EventReference(doc, 1, first.Name, watched, 0);
  doc.Line(0, "endsWhen:");
  doc.Line(1, "- name: handed-over");
  doc.Key(2, "condition", "The deadline has passed and the next team took over.");
  doc.Line(1, "- name: finished-early");
  doc.Key(2, "condition", "The " + watched.Noun + " reached its next step before the deadline.");
  doc.Line(0, "timers:");
  doc.Line(1, "- name: reminder");
  doc.Key(2, "description", "Three days after the start.");
  doc.Line(2, "after:");
  doc.Key(3, "value", "3");
  doc.Key(3, "unit", "days");
  doc.Line(1, "- name: deadline");
  doc.Key(2, "description", "At the end of the due date.");
  doc.Key(2, "at", "dueOn");
  doc.Line(0, "reactions:");
  doc.Line(1, "- when:");
  doc.Key(3, "boundedContext", first.Name);
  doc.Key(3, "aggregate", watched.Name);
  doc.Key(3, "event", watched.Event(0));
  doc.Key(2, "rule", "Remember the record and wait.");
  doc.Key(2, "setTimers", "[reminder, deadline]");
  doc.Line(1, "- when:");
  doc.Key(3, "boundedContext", first.Name);
  doc.Key(3, "aggregate", watched.Name);
  doc.Key(3, "event", watched.Event(1));
  doc.Key(2, "rule", "The next step came in time; stop waiting.");
  doc.Key(2, "cancelTimers", "[reminder, deadline]");
  doc.Line(1, "- when:");
  doc.Key(3, "timer", "reminder");
  doc.Key(2, "rule", "Remind the " + first.Human + ".");
  doc.Line(2, "setTimers: []");
  doc.Line(1, "- when:");
  doc.Key(3, "timer", "deadline");
  doc.Key(2, "rule", "Hand the record over to " + next.Area + ".");
  doc.Line(2, "emits:");
  CommandReference(doc, 3, next.Name, target, 0);
  return doc.Take();
}

// Picks next and target exactly as ProcessManagerDoc does, so the emitted command matches it; the
// ids use domain.Index as seed.
std::string ProcessManagerFeatureDoc(const DomainPlan& domain) {
  const ContextPlan& first = domain.Contexts.front();
  const ContextPlan& next = domain.Contexts.size() > 1 ? domain.Contexts[1] : first;
  const AggregatePlan& watched = first.Aggregates.front();
  const AggregatePlan& target = next.Aggregates.size() > 1 ? next.Aggregates[1] : next.Aggregates.front();
  Doc doc;
  FeatureHeader(doc, ProcessManagerName(domain) + "-steps", "From the first step to the hand-over.", domain.Name);
  doc.Key(1, "processManager", ProcessManagerName(domain));
  doc.Line(0, "scenarios:");
  doc.Line(1, "- name: the-watch-starts");
  doc.Line(2, "when:");
  doc.Key(3, "boundedContext", first.Name);
  doc.Key(3, "aggregate", watched.Name);
  doc.Key(3, "event", watched.Event(0));
  doc.Line(3, "data:");
  SamplePayload(doc, 4, watched, 0, domain.Index);
  doc.Line(2, "then:");
  doc.Key(3, "setTimers", "[reminder, deadline]");
  doc.Line(3, "state:");
  doc.Quoted(4, watched.IdField, SampleId(watched.Noun, domain.Index));
  doc.Quoted(4, "dueOn", "2024-03-30");
  doc.Line(1, "- name: the-deadline-hands-over");
  doc.Line(2, "given:");
  doc.Line(3, "- boundedContext: " + first.Name);
  doc.Key(4, "aggregate", watched.Name);
  doc.Key(4, "event", watched.Event(0));
  doc.Line(4, "data:");
  SamplePayload(doc, 5, watched, 0, domain.Index);
  doc.Line(2, "when:");
  doc.Key(3, "timer", "deadline");
  doc.Line(2, "then:");
  doc.Line(3, "emits:");
  CommandReference(doc, 4, next.Name, target, 0);
  doc.Line(5, "data:");
  doc.Quoted(6, target.IdField, SampleId(target.Noun, domain.Index));
  doc.Key(3, "ended", "true");
  return doc.Take();
}

// Tells of the first aggregate of the first context in three sentences between the customer, the
// context's human role and a system named after the domain.
std::string StoryDoc(const DomainPlan& domain) {
  const ContextPlan& first = domain.Contexts.front();
  const AggregatePlan& aggregate = first.Aggregates.front();
  std::string system = domain.Name + "-system";
  Doc doc;
  doc.Header(StoryVersion(), "domain-story", "handling-a-" + aggregate.Noun);
  doc.Description("A customer's " + aggregate.Noun + " from the first call to the confirmation, as told by the " +
                  first.Human + ".");
  doc.DomainScope(domain.Name);
  doc.Key(0, "pointInTime", "as-is");
  doc.Key(0, "granularity", "coarse-grained");
  doc.Key(0, "domainPurity", "digitalized");
  doc.Line(0, "groups:");
  doc.Line(1, "- name: back-office");
  doc.Key(2, "description", "The staff and systems behind the counter.");
  doc.Line(0, "actors:");
  doc.Line(1, "- name: customer");
  doc.Key(2, "annotation", "calls or writes in");
  doc.Line(1, "- name: " + first.Human);
  doc.Key(2, "groups", "[back-office]");
  doc.Line(1, "- name: " + system);
  doc.Key(2, "groups", "[back-office]");
  doc.Line(0, "sentences:");
  doc.Line(1, "- sequenceNumber: 1");
  doc.Line(2, "workObjects:");
  doc.Line(3, "- name: request-form");
  doc.Key(4, "annotation", "paper or online");
  doc.Line(2, "edges:");
  doc.Line(3, "- from: {actor: customer}");
  doc.Key(4, "to", "{workObject: request-form}");
  doc.Key(4, "label", "fills in");
  doc.Line(3, "- from: {workObject: request-form}");
  doc.Key(4, "to", "{actor: " + first.Human + "}");
  doc.Key(4, "label", "to");
  doc.Line(1, "- sequenceNumber: 2");
  doc.Line(2, "edges:");
  doc.Line(3, "- from: {actor: " + first.Human + "}");
  doc.Key(4, "to", "{workObject: " + aggregate.Noun + "}");
  doc.Key(4, "label", "records");
  doc.Line(3, "- from: {workObject: " + aggregate.Noun + "}");
  doc.Key(4, "to", "{actor: " + system + "}");
  doc.Key(4, "label", "in");
  doc.Line(1, "- sequenceNumber: 3");
  doc.Line(2, "workObjects:");
  doc.Line(3, "- name: confirmation");
  doc.Key(4, "annotation", "lists the next steps");
  doc.Key(4, "groups", "[back-office]");
  doc.Line(2, "edges:");
  doc.Line(3, "- from: {actor: " + system + "}");
  doc.Key(4, "to", "{workObject: confirmation}");
  doc.Key(4, "label", "sends");
  doc.Line(3, "- from: {workObject: confirmation}");
  doc.Key(4, "to", "{actor: customer}");
  doc.Key(4, "label", "to");
  return doc.Take();
}

// ---------------------------------------------------------------------------
// Files: the folder layout of a real model (one folder per bounded context, an
// integration folder for what spans contexts, features beside their units).

void AppendContextFiles(std::vector<ModelFile>& files, const DomainPlan& domain, size_t position) {
  // Writes one context's folder: the context, its actors, one file per aggregate with a command
  // and an event for each step, a shared reading file of read models and queries, the entity, the
  // building blocks, the boundary, and their features under features/.
  const ContextPlan& context = domain.Contexts[position];
  const ContextPlan* upstream = position > 0 ? &domain.Contexts[position - 1] : nullptr;
  std::string folder = domain.Name + "/" + context.Name + "/";
  files.push_back({folder + context.Name + ".dorv.yaml", {BoundedContextDoc(domain, context)}});
  files.push_back({folder + "actors.dorv.yaml", ActorDocs(domain, context)});
  ModelFile reading{folder + "reading.dorv.yaml", {}};
  for (size_t a = 0; a < context.Aggregates.size(); ++a) {
    const AggregatePlan& aggregate = context.Aggregates[a];
    ModelFile unit{folder + aggregate.Name + ".dorv.yaml", {AggregateDoc(domain, context, aggregate)}};
    for (size_t step = 0; step < aggregate.Steps.size(); ++step) {
      // The system actor joins only the second step's command of the first aggregate; ActorDocs
      // declares that actor in every context.
      unit.documents.push_back(CommandDoc(domain, context, aggregate, step, a == 0 && step == 1));
      unit.documents.push_back(EventDoc(domain, context, aggregate, step));
    }
    files.push_back(std::move(unit));
    // Only the first aggregate's read model follows the previous context.
    reading.documents.push_back(ReadModelDoc(domain, context, aggregate, a == 0 ? upstream : nullptr, a));
    reading.documents.push_back(QueryDoc(domain, context, aggregate));
    files.push_back(
        {folder + "features/" + aggregate.Name + ".dorv.yaml", {AggregateFeatureDoc(domain, context, aggregate)}});
  }
  // Pushed after the aggregate files, once it holds a read model and a query for each aggregate.
  files.push_back(std::move(reading));
  files.push_back({folder + std::string(kEntity) + ".dorv.yaml", {EntityDoc(domain, context)}});
  files.push_back(
      {folder + "building-blocks.dorv.yaml", {ValueObjectDoc(domain, context), DomainServiceDoc(domain, context)}});
  files.push_back({folder + std::string(kBoundary) + ".dorv.yaml", BoundaryDocs(domain, context)});
  files.push_back(
      {folder + "features/" + std::string(kBoundary) + ".dorv.yaml", {BoundaryFeatureDoc(domain, context)}});
  const AggregatePlan& listed = context.Aggregates.front();
  files.push_back(
      {folder + "features/" + listed.ReadModel() + ".dorv.yaml", {ReadModelFeatureDoc(domain, context, listed)}});
}

// The mappings file always holds the partner-feed mapping, then one mapping per neighbouring pair;
// policies exist only for such pairs, so a one-context domain gets no policies file.
void AppendIntegrationFiles(std::vector<ModelFile>& files, const DomainPlan& domain) {
  std::string folder = domain.Name + "/integration/";
  ModelFile mappings{folder + "context-mappings.dorv.yaml", {PartnerFeedMappingDoc(domain, domain.Contexts.front())}};
  ModelFile policies{folder + "policies.dorv.yaml", {}};
  for (size_t b = 1; b < domain.Contexts.size(); ++b) {
    mappings.documents.push_back(MappingDoc(domain, domain.Contexts[b - 1], domain.Contexts[b], b));
    policies.documents.push_back(PolicyDoc(domain, domain.Contexts[b - 1], domain.Contexts[b]));
  }
  files.push_back(std::move(mappings));
  if (!policies.documents.empty()) files.push_back(std::move(policies));
  ModelFile notifications{folder + "notifications.dorv.yaml", {}};
  for (const ContextPlan& context : domain.Contexts)
    notifications.documents.push_back(EventHandlerDoc(domain, context));
  files.push_back(std::move(notifications));
  files.push_back({folder + ProcessManagerName(domain) + ".dorv.yaml", {ProcessManagerDoc(domain)}});
  files.push_back(
      {folder + "features/" + ProcessManagerName(domain) + ".dorv.yaml", {ProcessManagerFeatureDoc(domain)}});
}

size_t CountDocuments(const std::vector<ModelFile>& files) {
  size_t count = 0;
  for (const ModelFile& file : files) count += file.documents.size();
  return count;
}

// Creates the parent folders first; binary mode writes the bytes unchanged, and the stream is
// checked after close so that a failed final write is reported too.
base::Status WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return msg::Errorf("cannot create %q: %s", path.parent_path().string(), error.message());
  std::ofstream out(path, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) return msg::Errorf("cannot write %q", path.string());
  return base::Status::Ok();
}

// Bounded contexts per domain: real domains differ in size.
size_t ContextsOfDomain(size_t domain) { return 6 + domain % 4; }

}  // namespace

// The schema tag of every document that is neither a feature nor a domain story.
std::string CoreVersion() { return std::string(base::kSchemaDomain) + "/core/v1"; }

// Separators go only between documents: two documents give the first, a line ---, then the second,
// with none before or after.
std::string ModelFile::Text() const {
  std::string text;
  for (size_t i = 0; i < documents.size(); ++i) {
    if (i > 0) text += "---\n";
    text += documents[i];
  }
  return text;
}

// Adds to summary as each file is written; on a failure the files already written stay on disk and
// stay counted.
base::Status WriteFiles(const std::filesystem::path& root, const std::vector<ModelFile>& files, ModelSummary& summary) {
  for (const ModelFile& file : files) {
    std::string text = file.Text();
    if (base::Status status = WriteFile(root / file.path, text); !status) return status;
    summary.files += 1;
    summary.documents += file.documents.size();
    summary.bytes += text.size();
  }
  return base::Status::Ok();
}

// File order: the domain file with its subdomains, the external systems, each context's files in
// turn, the integration files, then the story.
std::vector<ModelFile> BuildDomain(size_t domain, size_t boundedContexts, size_t firstContext) {
  DomainPlan plan = PlanDomain(domain, boundedContexts, firstContext);
  std::vector<ModelFile> files;
  std::vector<std::string> head = {DomainDoc(plan)};
  for (std::string& subdomain : SubdomainDocs(plan)) head.push_back(std::move(subdomain));
  files.push_back({plan.Name + "/" + plan.Name + ".dorv.yaml", std::move(head)});
  files.push_back({plan.Name + "/external-systems.dorv.yaml", ExternalSystemDocs(plan)});
  for (size_t b = 0; b < plan.Contexts.size(); ++b) AppendContextFiles(files, plan, b);
  AppendIntegrationFiles(files, plan);
  files.push_back(
      {plan.Name + "/stories/" + "handling-a-" + plan.Contexts.front().Aggregates.front().Noun + ".dorv.yaml",
       {StoryDoc(plan)}});
  return files;
}

base::Result<ModelSummary> GenerateModel(const std::filesystem::path& root, size_t targetDocuments) {
  std::error_code error;
  // An existing empty folder is accepted; errors from exists and is_empty make them return false.
  if (std::filesystem::exists(root, error) && !std::filesystem::is_empty(root, error)) {
    return msg::Errorf("%q exists and is not empty", root.string());
  }
  ModelSummary summary;
  for (size_t domain = 0;; ++domain) {
    size_t contexts = ContextsOfDomain(domain);
    std::vector<ModelFile> files = BuildDomain(domain, contexts, summary.boundedContexts);
    // The document count is known before writing, since BuildDomain only builds text; last means
    // this domain would reach the target.
    bool last = summary.documents + CountDocuments(files) >= targetDocuments;
    if (last) {
      // The last domain keeps the number of contexts that lands nearest the target.
      auto distance = [&](size_t documents) {
        size_t total = summary.documents + documents;
        return total > targetDocuments ? total - targetDocuments : targetDocuments - total;
      };
      // Fewer contexts are tried down to one and kept only when strictly nearer, so a tie keeps
      // more contexts. With 100 documents written and a target of 150, a full domain adding 80
      // (distance 30) gives way to a smaller one adding 55 (distance 5).
      size_t best = distance(CountDocuments(files));
      for (size_t fewer = contexts - 1; fewer >= 1; --fewer) {
        std::vector<ModelFile> smaller = BuildDomain(domain, fewer, summary.boundedContexts);
        if (distance(CountDocuments(smaller)) < best) {
          best = distance(CountDocuments(smaller));
          files = std::move(smaller);
          contexts = fewer;
        }
      }
      // Skips this domain when writing nothing is as near; the first domain is always written, so
      // even a target of 0 gives one domain of one context.
      if (summary.domains > 0 && distance(0) <= best) break;
    }
    if (base::Status status = WriteFiles(root, files, summary); !status) return status.error();
    summary.domains += 1;
    // The next domain numbers its contexts from this total.
    summary.boundedContexts += contexts;
    if (last) break;
  }
  return summary;
}

}  // namespace bench
