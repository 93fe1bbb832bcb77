#pragma once
// The lint pipeline: the one road from a model folder to a resolved model and its
// findings, shared by lint, view, documentation and glossary.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "diag/diagnostic.h"
#include "model/model.h"
#include "parser/parsed_file.h"
#include "parser/parser.h"
#include "rules/rule.h"

namespace runner {

using Context = rules::Context;

// What a pipeline run produced. It owns the parsed files together with the model
// whose views point into them: neither can be taken out alone, and the whole can
// be moved (the files stay where they are on the heap) but not copied.
class Outcome {
 public:
  // No files and no model: the run stopped before reading any.
  Outcome() = default;
  // Takes the files and resolves them into the model; the resolver's findings go
  // to `findings`.
  Outcome(std::vector<parser::ParsedFile> files, diag::Reporter& findings);

  Outcome(Outcome&&) = default;
  Outcome& operator=(Outcome&&) = default;
  Outcome(const Outcome&) = delete;
  Outcome& operator=(const Outcome&) = delete;

  // Every finding, each with its documentation link, sorted by file, line,
  // column and rule identifier.
  std::vector<diag::Diagnostic> Diagnostics;

  // The parsed files, in path order.
  const std::vector<parser::ParsedFile>& Files() const { return files_; }
  // The resolved model, also when it has errors; empty only when the local
  // schemas/ folder has drifted from the built-in set and nothing was read.
  const std::optional<model::Model>& Model() const { return model_; }

 private:
  std::vector<parser::ParsedFile> files_;
  std::optional<model::Model> model_;
};

// How one model file is parsed; parser::Parse but in tests.
using ParseFunction = std::function<base::Result<parser::ParseResult>(const std::string& path)>;

// The whole pipeline over a model folder: drift check, walk, parse, resolve and,
// when nothing so far is an error, the rule catalogue. An error (no model file,
// an unreadable file or folder) ends the run and comes back unchanged, with no
// diagnostics; everything wrong inside the model is a diagnostic. What a parse
// throws on a worker thread is rethrown here, on the caller's thread.
base::Result<Outcome> RunWithModel(const Context& context, const std::string& dir,
                                   const ParseFunction& parse = parser::Parse);

// RunWithModel for the commands that need the model (view, documentation,
// glossary): a run that produced none, because the schemas/ folder drifted, is
// an error that points the user to `dorv lint`.
base::Result<Outcome> RunRequiringModel(const Context& context, const std::string& dir);

// RunWithModel, keeping only the diagnostics. The run's files and model are
// not freed before the next Run begins (or the process ends).
base::Result<std::vector<diag::Diagnostic>> Run(const Context& context, const std::string& dir);

// Runs every rule of the list at once over the shared model and returns when all
// have finished. Each rule's findings are stamped with its identifier, severity and
// link; a rule that throws becomes one "dorv/system/rule-panic" error. Findings go
// to `reporter` grouped by rule in list order, each rule's in the order it
// reported them, so the output never depends on thread timing; they are passed on
// from the calling thread once every rule has finished.
void RunRules(const Context& context, const std::vector<std::unique_ptr<rules::Rule>>& list, const model::Model& model,
              diag::Reporter& reporter);

}  // namespace runner
