#include "update/version.h"

#include <optional>
#include <string>
#include <vector>

#include "msg/format.h"

namespace update {

namespace {

// A parsed version; the texts point into the string that was parsed.
struct SemanticVersion {
  std::string_view Major, Minor, Patch;
  std::vector<std::string_view> Prerelease;  // empty for a release
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsIdentifierChar(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'; }

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// A numeric part: digits without a leading zero (a lone "0" is fine).
bool IsNumber(std::string_view text) {
  return !text.empty() && AllDigits(text) && (text.size() == 1 || text[0] != '0');
}

// Dot-separated, non-empty identifiers of [0-9A-Za-z-]; with `strictNumbers`,
// numeric identifiers may not have leading zeros (pre-release, not build).
std::optional<std::vector<std::string_view>> ParseIdentifiers(std::string_view text, bool strictNumbers) {
  std::vector<std::string_view> identifiers;
  while (true) {
    size_t dot = text.find('.');
    std::string_view identifier = text.substr(0, dot);
    if (identifier.empty()) return std::nullopt;
    for (char c : identifier) {
      if (!IsIdentifierChar(c)) return std::nullopt;
    }
    if (strictNumbers && AllDigits(identifier) && !IsNumber(identifier)) return std::nullopt;
    identifiers.push_back(identifier);
    if (dot == std::string_view::npos) return identifiers;
    text.remove_prefix(dot + 1);
  }
}

// Reads the leading number of `text` and removes it.
std::optional<std::string_view> TakeNumber(std::string_view& text) {
  size_t end = 0;
  while (end < text.size() && IsDigit(text[end])) ++end;
  std::string_view number = text.substr(0, end);
  if (!IsNumber(number)) return std::nullopt;
  text.remove_prefix(end);
  return number;
}

// "v" MAJOR[.MINOR[.PATCH[-PRERELEASE][+BUILD]]]; the short forms take no suffix.
std::optional<SemanticVersion> ParseVersion(std::string_view text) {
  if (text.empty() || text[0] != 'v') return std::nullopt;
  text.remove_prefix(1);
  SemanticVersion version{.Major = {}, .Minor = "0", .Patch = "0", .Prerelease = {}};

  std::string_view* numbers[] = {&version.Major, &version.Minor, &version.Patch};
  for (size_t i = 0; i < 3; ++i) {
    if (i > 0) {
      if (text.empty()) return version;  // the short forms end here
      if (text[0] != '.') return std::nullopt;
      text.remove_prefix(1);
    }
    std::optional<std::string_view> number = TakeNumber(text);
    if (!number) return std::nullopt;
    *numbers[i] = *number;
  }

  size_t plus = text.find('+');
  std::string_view build = plus == std::string_view::npos ? std::string_view() : text.substr(plus + 1);
  std::string_view prerelease = text.substr(0, plus);
  if (plus != std::string_view::npos && !ParseIdentifiers(build, false)) return std::nullopt;
  if (!prerelease.empty()) {
    if (prerelease[0] != '-') return std::nullopt;
    std::optional<std::vector<std::string_view>> identifiers = ParseIdentifiers(prerelease.substr(1), true);
    if (!identifiers) return std::nullopt;
    version.Prerelease = std::move(*identifiers);
  }
  return version;
}

// Numbers of any length, without leading zeros: the longer is the larger.
int CompareNumbers(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

int CompareIdentifiers(std::string_view a, std::string_view b) {
  bool aNumeric = AllDigits(a), bNumeric = AllDigits(b);
  if (aNumeric && bNumeric) return CompareNumbers(a, b);
  if (aNumeric != bNumeric) return aNumeric ? -1 : 1;  // numeric identifiers sort first
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

int ComparePrecedence(const SemanticVersion& a, const SemanticVersion& b) {
  if (int c = CompareNumbers(a.Major, b.Major)) return c;
  if (int c = CompareNumbers(a.Minor, b.Minor)) return c;
  if (int c = CompareNumbers(a.Patch, b.Patch)) return c;
  // A pre-release comes before its release.
  if (a.Prerelease.empty() || b.Prerelease.empty()) {
    return a.Prerelease.empty() == b.Prerelease.empty() ? 0 : (a.Prerelease.empty() ? 1 : -1);
  }
  for (size_t i = 0; i < a.Prerelease.size() && i < b.Prerelease.size(); ++i) {
    if (int c = CompareIdentifiers(a.Prerelease[i], b.Prerelease[i])) return c;
  }
  if (a.Prerelease.size() == b.Prerelease.size()) return 0;
  return a.Prerelease.size() < b.Prerelease.size() ? -1 : 1;
}

// The text with a "v" in front when it does not begin with one.
std::string NormalizeVersion(std::string_view version) {
  if (!version.empty() && version[0] == 'v') return std::string(version);
  // A char, not "v": g++ 12 gives a false -Wrestrict on a literal + a temporary string.
  return 'v' + std::string(version);
}

}  // namespace

std::string_view StripVPrefix(std::string_view version) {
  if (!version.empty() && version[0] == 'v') version.remove_prefix(1);
  return version;
}

base::Result<bool> IsNewer(std::string_view current, std::string_view latest) {
  std::string currentText = NormalizeVersion(current);
  std::string latestText = NormalizeVersion(latest);
  std::optional<SemanticVersion> currentVersion = ParseVersion(currentText);
  if (!currentVersion) return msg::Errorf("invalid current version %q", current);
  std::optional<SemanticVersion> latestVersion = ParseVersion(latestText);
  if (!latestVersion) return msg::Errorf("invalid latest version %q", latest);
  return ComparePrecedence(*currentVersion, *latestVersion) < 0;
}

}  // namespace update
