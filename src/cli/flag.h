#pragma once
// Command-line flags local to one command: long names with optional one-letter
// short forms, text and boolean values with defaults, required flags.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace cli {

enum class FlagKind { kText, kBool };

struct Flag {
  std::string Name;
  char Shorthand = 0;  // 0: no one-letter form
  FlagKind Kind = FlagKind::kText;
  std::string DefaultText;  // the default as shown in help ("human", "false")
  std::string Usage;
  bool IsRequired = false;
  bool Changed = false;  // set on the command line

  // Hints for shell completion of the flag's value.
  bool CompletesDirectories = false;
  std::vector<std::string> CompletionValues;

  Flag& Required() {
    IsRequired = true;
    return *this;
  }
  Flag& CompleteDirectories() {
    CompletesDirectories = true;
    return *this;
  }
  Flag& CompleteValues(std::vector<std::string> values) {
    CompletionValues = std::move(values);
    return *this;
  }

  bool TakesValue() const { return Kind == FlagKind::kText; }
  // "-d, --directory" or "--format": how messages name the flag.
  std::string DisplayName() const;
  // Parses and stores `value`; a boolean refuses words that are no boolean.
  base::Status Set(std::string_view value);

  std::string* TextTarget = nullptr;
  bool* BoolTarget = nullptr;
};

// Parses the texts "1", "t", "T", "TRUE", "true", "True" and their false
// counterparts "0", "f", "F", "FALSE", "false", "False".
base::Result<bool> ParseBool(std::string_view text);

class FlagSet {
 public:
  // Registers a flag bound to `target`, which is set to the default at once.
  Flag& Text(std::string* target, std::string name, char shorthand, std::string defaultValue, std::string usage);
  Flag& Bool(bool* target, std::string name, char shorthand, bool defaultValue, std::string usage);

  Flag* Lookup(std::string_view name);
  const Flag* Lookup(std::string_view name) const;
  const Flag* LookupShorthand(char shorthand) const;
  // Flags in registration order.
  const std::deque<Flag>& All() const { return flags_; }
  bool Empty() const { return flags_.empty(); }

  // Parses `args`, setting flags and collecting the positional arguments
  // (everything after "--" among them).
  base::Status Parse(const std::vector<std::string>& args);
  const std::vector<std::string>& Positional() const { return positional_; }

  // The names of required flags not given on the command line, in registration order.
  std::vector<std::string> MissingRequired() const;

 private:
  Flag& Add(Flag flag);
  base::Status ParseLong(const std::string& arg, const std::vector<std::string>& args, size_t& next);
  base::Status ParseShortGroup(const std::string& arg, const std::vector<std::string>& args, size_t& next);

  std::deque<Flag> flags_;  // deque: references stay valid as flags are added
  std::vector<std::string> positional_;
};

}  // namespace cli
