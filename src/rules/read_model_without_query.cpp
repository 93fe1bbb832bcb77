/*
 * Warns about read models that no query reads. It works in two passes: first it gathers a key for
 * every query's `readModel`, built from the query's own domain and bounded context. Then
 * ReportUnreferenced walks the read models in name order and reports those whose own key was not
 * gathered.
 */
#include <optional>
#include <string_view>

#include "rules/catalog.h"
#include "rules/relationships.h"

namespace rules {
namespace {

class ReadModelWithoutQueryRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/read-model-without-query",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "A read model is materialised so that queries can answer from it. A read model that no query reads is "
            "kept up to date for nobody: a query is missing, or the view outlived its last reader. The rule warns "
            "about every read model that no query of the same bounded context names as its `readModel`. Since "
            "`readModel` is a bare name, a query of another bounded context never reads it, and a query without "
            "`readModel` reads nothing.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // This is filled completely before any read model is inspected, so the order of queries does
    // not matter.
    ReferenceSet read;
    for (const auto& [key, query] : model.Queries()) {
      // A query without `readModel` text adds no key and so marks nothing as read.
      std::optional<std::string_view> readModel = query.ReadModel().Text();
      if (!readModel) continue;
      // The scope parts come from the query, so a query in bounded context B can only match read
      // models of B.
      read.insert(model::ReadModelKey(query.ScopeParts().Domain(), query.ScopeParts().BoundedContext(), *readModel));
    }
    ReportUnreferenced(
        model.ReadModels(),
        [&](const model::ReadModelView& readModel) {
          // The key is built the same way as the gathered ones, so a match needs equal domain,
          // bounded context and name byte for byte.
          return read.contains(model::ReadModelKey(
              readModel.ScopeParts().Domain(), readModel.ScopeParts().BoundedContext(), model::NameText(readModel)));
        },
        "read-model %q is not accessed by any query", reporter);
  }
};

}  // namespace

// Gives the caller sole ownership of a new rule value.
std::unique_ptr<Rule> NewReadModelWithoutQueryRule() { return std::make_unique<ReadModelWithoutQueryRule>(); }

}  // namespace rules
