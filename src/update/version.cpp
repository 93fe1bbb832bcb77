#include "update/version.h"

#include <optional>
#include <string>
#include <vector>

#include "msg/format.h"

namespace update {

namespace {

// A parsed version; the texts point into the string that was parsed.
struct SemanticVersion {
  std::string_view major, minor, patch;
  std::vector<std::string_view> prerelease;  // empty for a release
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isIdentifierChar(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'; }

bool allDigits(std::string_view text) {
  for (char c : text) {
    if (!isDigit(c)) return false;
  }
  return true;
}

// A numeric part: digits without a leading zero (a lone "0" is fine).
bool isNumber(std::string_view text) {
  return !text.empty() && allDigits(text) && (text.size() == 1 || text[0] != '0');
}

// Dot-separated, non-empty identifiers of [0-9A-Za-z-]; with `strictNumbers`,
// numeric identifiers may not have leading zeros (pre-release, not build).
std::optional<std::vector<std::string_view>> parseIdentifiers(std::string_view text, bool strictNumbers) {
  std::vector<std::string_view> identifiers;
  while (true) {
    size_t dot = text.find('.');
    std::string_view identifier = text.substr(0, dot);
    if (identifier.empty()) return std::nullopt;
    for (char c : identifier) {
      if (!isIdentifierChar(c)) return std::nullopt;
    }
    if (strictNumbers && allDigits(identifier) && !isNumber(identifier)) return std::nullopt;
    identifiers.push_back(identifier);
    if (dot == std::string_view::npos) return identifiers;
    text.remove_prefix(dot + 1);
  }
}

// Reads the leading number of `text` and removes it.
std::optional<std::string_view> takeNumber(std::string_view& text) {
  size_t end = 0;
  while (end < text.size() && isDigit(text[end])) ++end;
  std::string_view number = text.substr(0, end);
  if (!isNumber(number)) return std::nullopt;
  text.remove_prefix(end);
  return number;
}

// "v" MAJOR[.MINOR[.PATCH[-PRERELEASE][+BUILD]]]; the short forms take no suffix.
std::optional<SemanticVersion> parseVersion(std::string_view text) {
  if (text.empty() || text[0] != 'v') return std::nullopt;
  text.remove_prefix(1);
  SemanticVersion version{.major = {}, .minor = "0", .patch = "0", .prerelease = {}};

  std::string_view* numbers[] = {&version.major, &version.minor, &version.patch};
  for (size_t i = 0; i < 3; ++i) {
    if (i > 0) {
      if (text.empty()) return version;  // the short forms end here
      if (text[0] != '.') return std::nullopt;
      text.remove_prefix(1);
    }
    std::optional<std::string_view> number = takeNumber(text);
    if (!number) return std::nullopt;
    *numbers[i] = *number;
  }

  size_t plus = text.find('+');
  std::string_view build = plus == std::string_view::npos ? std::string_view() : text.substr(plus + 1);
  std::string_view prerelease = text.substr(0, plus);
  if (plus != std::string_view::npos && !parseIdentifiers(build, false)) return std::nullopt;
  if (!prerelease.empty()) {
    if (prerelease[0] != '-') return std::nullopt;
    std::optional<std::vector<std::string_view>> identifiers = parseIdentifiers(prerelease.substr(1), true);
    if (!identifiers) return std::nullopt;
    version.prerelease = std::move(*identifiers);
  }
  return version;
}

// Numbers of any length, without leading zeros: the longer is the larger.
int compareNumbers(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

int compareIdentifiers(std::string_view a, std::string_view b) {
  bool aNumeric = allDigits(a), bNumeric = allDigits(b);
  if (aNumeric && bNumeric) return compareNumbers(a, b);
  if (aNumeric != bNumeric) return aNumeric ? -1 : 1;  // numeric identifiers sort first
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

int comparePrecedence(const SemanticVersion& a, const SemanticVersion& b) {
  if (int c = compareNumbers(a.major, b.major)) return c;
  if (int c = compareNumbers(a.minor, b.minor)) return c;
  if (int c = compareNumbers(a.patch, b.patch)) return c;
  // A pre-release comes before its release.
  if (a.prerelease.empty() || b.prerelease.empty()) {
    return a.prerelease.empty() == b.prerelease.empty() ? 0 : (a.prerelease.empty() ? 1 : -1);
  }
  for (size_t i = 0; i < a.prerelease.size() && i < b.prerelease.size(); ++i) {
    if (int c = compareIdentifiers(a.prerelease[i], b.prerelease[i])) return c;
  }
  if (a.prerelease.size() == b.prerelease.size()) return 0;
  return a.prerelease.size() < b.prerelease.size() ? -1 : 1;
}

// The text with a "v" in front when it does not begin with one.
std::string normalizeVersion(std::string_view version) {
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
  std::string currentText = normalizeVersion(current);
  std::string latestText = normalizeVersion(latest);
  std::optional<SemanticVersion> currentVersion = parseVersion(currentText);
  if (!currentVersion) return msg::Errorf("invalid current version %q", current);
  std::optional<SemanticVersion> latestVersion = parseVersion(latestText);
  if (!latestVersion) return msg::Errorf("invalid latest version %q", latest);
  return comparePrecedence(*currentVersion, *latestVersion) < 0;
}

}  // namespace update
