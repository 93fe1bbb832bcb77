#pragma once
// The one record every finding travels as, and the interface findings flow through.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "diag/texts.h"

namespace diag {

// A file, line and column. The path is the process's one copy of it.
struct Location {
  SharedText File{};
  int Line = 0;
  int Column = 0;

  // No position at all; printed as "<internal>".
  bool IsZero() const { return File.empty() && Line == 0 && Column == 0; }
  friend bool operator==(const Location&, const Location&) = default;
  template <class H>
  friend H AbslHashValue(H state, const Location& location) {
    return H::combine(std::move(state), location.File, location.Line, location.Column);
  }
};

// Any int is a valid Severity (static_cast from it); values outside the four
// named ones print "unknown".
enum class Severity : int {
  kError = 0,
  kWarning = 1,
  kInfo = 2,
  kHint = 3,
};

std::string_view SeverityText(Severity severity);

struct Related {
  OwnText Message{};
  diag::Location Location{};
  friend bool operator==(const Related&, const Related&) = default;
};

// A finding's notes: most findings have none, so the list is one pointer wide
// and takes room only once it holds a note. Reads like a std::vector of notes.
class RelatedList {
 public:
  RelatedList() = default;
  RelatedList(std::vector<Related> notes) {
    if (!notes.empty()) notes_ = std::make_unique<std::vector<Related>>(std::move(notes));
  }
  RelatedList(std::initializer_list<Related> notes) : RelatedList(std::vector<Related>(notes)) {}
  RelatedList(const RelatedList& other) : RelatedList(other.notes_ ? *other.notes_ : std::vector<Related>()) {}
  RelatedList(RelatedList&&) noexcept = default;
  RelatedList& operator=(const RelatedList& other) {
    if (this != &other) *this = RelatedList(other);
    return *this;
  }
  RelatedList& operator=(RelatedList&&) noexcept = default;

  bool empty() const { return !notes_ || notes_->empty(); }
  size_t size() const { return notes_ ? notes_->size() : 0; }
  const Related* begin() const { return notes_ ? notes_->data() : nullptr; }
  const Related* end() const { return notes_ ? notes_->data() + notes_->size() : nullptr; }
  Related* begin() { return notes_ ? notes_->data() : nullptr; }
  Related* end() { return notes_ ? notes_->data() + notes_->size() : nullptr; }
  const Related& operator[](size_t i) const { return (*notes_)[i]; }
  Related& operator[](size_t i) { return (*notes_)[i]; }
  const Related& at(size_t i) const { return List().at(i); }
  const Related& front() const { return notes_->front(); }
  const Related& back() const { return notes_->back(); }

  void push_back(Related note) { Grown().push_back(std::move(note)); }
  template <class... Args>
  Related& emplace_back(Args&&... args) {
    return Grown().emplace_back(std::forward<Args>(args)...);
  }

  // The notes as a list.
  const std::vector<Related>& List() const { return notes_ ? *notes_ : NoNotes(); }

  friend bool operator==(const RelatedList& a, const RelatedList& b) { return a.List() == b.List(); }
  friend bool operator==(const RelatedList& a, const std::vector<Related>& b) { return a.List() == b; }

 private:
  static const std::vector<Related>& NoNotes() {
    static const std::vector<Related> kNone;
    return kNone;
  }
  std::vector<Related>& Grown() {
    if (!notes_) notes_ = std::make_unique<std::vector<Related>>();
    return *notes_;
  }

  std::unique_ptr<std::vector<Related>> notes_;  // null while there is no note
};

// One finding. What it shares with other findings (its identifier, its file's
// path, its link) it holds as shared texts; its message and notes are its own.
struct Diagnostic {
  SharedText RuleID{};
  diag::Severity Severity = diag::Severity::kError;
  OwnText Message{};
  diag::Location Location{};
  RelatedList Related{};
  SharedText DocumentationURL{};
  friend bool operator==(const Diagnostic&, const Diagnostic&) = default;
};

// Seven pointers wide: a model with hundreds of thousands of findings holds
// little more than their messages.
static_assert(sizeof(Diagnostic) <= 7 * sizeof(void*));

// Moves every diagnostic of `from` to the end of `to`, in order. When `to` is
// empty it takes over `from` whole, so a long list is not held twice meanwhile.
void AppendAll(std::vector<Diagnostic>& to, std::vector<Diagnostic> from);

class Reporter {
 public:
  virtual ~Reporter() = default;
  virtual void Report(Diagnostic diagnostic) = 0;
  // Reports every diagnostic of the list in its order. A sink that keeps a list
  // of its own takes the list over in one step.
  virtual void ReportAll(std::vector<Diagnostic> list) {
    for (Diagnostic& diagnostic : list) Report(std::move(diagnostic));
  }
};

}  // namespace diag
