/*
 * Implements flag registration, lookup and command-line parsing for one command. Text and Bool
 * write the default into the caller's variable at once and store a Flag that points at it. Parse
 * then walks the arguments and hands each long flag to ParseLong and each short group to
 * ParseShortGroup; these call Flag::Set, which converts the text, stores it and marks the flag
 * Changed. Positional words are collected in order. Afterwards, MissingRequired reports required
 * flags whose Set never succeeded.
 */
#include "cli/flag.h"

#include <cassert>

#include "msg/format.h"

namespace cli {

std::string Flag::DisplayName() const {
  // Examples: "-d, --directory" with a shorthand, "--format" without one.
  if (Shorthand != 0) return msg::Sprintf("-%s, --%s", std::string(1, Shorthand), Name);
  return "--" + Name;
}

base::Result<bool> ParseBool(std::string_view text) {
  // Matching is exact, so "yes" or "TrUe" fail with: parsing "yes": invalid syntax.
  if (text == "1" || text == "t" || text == "T" || text == "TRUE" || text == "true" || text == "True") return true;
  if (text == "0" || text == "f" || text == "F" || text == "FALSE" || text == "false" || text == "False") return false;
  return msg::Errorf("parsing %q: invalid syntax", text);
}

base::Status Flag::Set(std::string_view value) {
  if (Kind == FlagKind::kBool) {
    base::Result<bool> parsed = ParseBool(value);
    // On failure the target is left unchanged and Changed stays false. The message wraps the parse
    // error and names the flag by DisplayName.
    if (!parsed) return msg::Errorf("invalid argument %q for %q flag: %v", value, DisplayName(), parsed.error());
    *BoolTarget = *parsed;
  } else {
    *TextTarget = std::string(value);
  }
  // Changed is set only after a successful store, so a required flag given on the command line
  // counts as present even when its value equals the default.
  Changed = true;
  return base::Status::Ok();
}

Flag& FlagSet::Add(Flag flag) {
  // These asserts check only in builds without NDEBUG. Lookup and LookupShorthand always return
  // the first match.
  assert(Lookup(flag.Name) == nullptr && "flag registered twice");
  assert((flag.Shorthand == 0 || LookupShorthand(flag.Shorthand) == nullptr) && "shorthand registered twice");
  flags_.push_back(std::move(flag));
  return flags_.back();
}

// The default is written into *target before registration, so the variable holds it even if Parse
// never runs or never sees the flag.
Flag& FlagSet::Text(std::string* target, std::string name, char shorthand, std::string defaultValue,
                    std::string usage) {
  *target = defaultValue;
  Flag flag;
  flag.Name = std::move(name);
  flag.Shorthand = shorthand;
  flag.Kind = FlagKind::kText;
  flag.DefaultText = std::move(defaultValue);
  flag.Usage = std::move(usage);
  flag.TextTarget = target;
  return Add(std::move(flag));
}

Flag& FlagSet::Bool(bool* target, std::string name, char shorthand, bool defaultValue, std::string usage) {
  *target = defaultValue;
  Flag flag;
  flag.Name = std::move(name);
  flag.Shorthand = shorthand;
  flag.Kind = FlagKind::kBool;
  // This text is only for display; the bound variable was already set from defaultValue.
  flag.DefaultText = defaultValue ? "true" : "false";
  flag.Usage = std::move(usage);
  flag.BoolTarget = target;
  return Add(std::move(flag));
}

Flag* FlagSet::Lookup(std::string_view name) {
  for (Flag& flag : flags_) {
    if (flag.Name == name) return &flag;
  }
  return nullptr;
}

// The const overload reuses the mutable search, which changes nothing, so both overloads share one
// loop.
const Flag* FlagSet::Lookup(std::string_view name) const { return const_cast<FlagSet*>(this)->Lookup(name); }

const Flag* FlagSet::LookupShorthand(char shorthand) const {
  for (const Flag& flag : flags_) {
    // Flags without a shorthand never match, so looking up 0 returns nullptr.
    if (flag.Shorthand != 0 && flag.Shorthand == shorthand) return &flag;
  }
  return nullptr;
}

std::vector<std::string> FlagSet::MissingRequired() const {
  std::vector<std::string> missing;
  for (const Flag& flag : flags_) {
    if (flag.IsRequired && !flag.Changed) missing.push_back(flag.Name);
  }
  return missing;
}

base::Status FlagSet::Parse(const std::vector<std::string>& args) {
  // Positional words are cleared on each call, so Positional reflects only the latest parse. Flags
  // and positional words may interleave: "a -v b" yields positional a and b.
  positional_.clear();
  size_t next = 0;
  while (next < args.size()) {
    const std::string& arg = args[next++];
    // Example: "x", "" and "-" are positional, while "-v" and "--x" are parsed as flags.
    if (arg.size() < 2 || arg[0] != '-') {
      positional_.push_back(arg);  // includes "" and a lone "-"
      continue;
    }
    if (arg == "--") {
      // Everything after "--" is positional verbatim, even words such as -x.
      positional_.insert(positional_.end(), args.begin() + static_cast<std::ptrdiff_t>(next), args.end());
      break;
    }
    base::Status status = arg[1] == '-' ? ParseLong(arg, args, next) : ParseShortGroup(arg, args, next);
    // Parsing stops at the first error, and positional_ then holds only the words seen before it.
    if (!status) return status;
  }
  return base::Status::Ok();
}

// "--name", "--name=value" or "--name value".
base::Status FlagSet::ParseLong(const std::string& arg, const std::vector<std::string>& args, size_t& next) {
  std::string_view body = std::string_view(arg).substr(2);
  // Both ---x and --=v are syntax errors.
  if (body.empty() || body[0] == '-' || body[0] == '=') return msg::Errorf("bad flag syntax: %s", arg);
  size_t equals = body.find('=');
  std::string_view name = body.substr(0, equals);
  Flag* flag = Lookup(name);
  if (flag == nullptr) return msg::Errorf("unknown flag: --%s", name);
  // With '=', a switch is parsed too: --verbose=false sets it false, and --name= sets a text flag
  // to the empty string.
  if (equals != std::string_view::npos) return flag->Set(body.substr(equals + 1));
  // A switch without '=' never takes the next word, so in --verbose false the word false stays
  // positional.
  if (!flag->TakesValue()) return flag->Set("true");
  if (next >= args.size()) return msg::Errorf("flag needs an argument: %s", arg);
  // The next word is taken even when it starts with '-': --format -v sets format to "-v".
  return flag->Set(args[next++]);
}

// "-d value", "-dvalue", "-d=value" and groups of one-letter switches ("-hd value").
// Messages name the whole letter group after the dash.
base::Status FlagSet::ParseShortGroup(const std::string& arg, const std::vector<std::string>& args, size_t& next) {
  std::string_view group = std::string_view(arg).substr(1);
  size_t i = 0;
  while (i < group.size()) {
    char letter = group[i];
    Flag* flag = const_cast<Flag*>(LookupShorthand(letter));
    if (flag == nullptr)
      return msg::Errorf("unknown shorthand flag: %q in -%s", msg::Rune{static_cast<unsigned char>(letter)}, group);
    std::string_view rest = group.substr(i + 1);
    // -v=false sets v from the text after '=', and the rest of the group is consumed.
    if (!rest.empty() && rest[0] == '=') return flag->Set(rest.substr(1));
    if (!flag->TakesValue()) {
      if (base::Status status = flag->Set("true"); !status) return status;
      ++i;
      continue;
    }
    // A value flag consumes the rest of the group: -dv sets d to "v" rather than turning on v.
    if (!rest.empty()) return flag->Set(rest);
    if (next >= args.size()) {
      return msg::Errorf("flag needs an argument: %q in -%s", msg::Rune{static_cast<unsigned char>(letter)}, group);
    }
    return flag->Set(args[next++]);
  }
  // Reached only when every letter in the group was a switch, e.g. -hv.
  return base::Status::Ok();
}

}  // namespace cli
