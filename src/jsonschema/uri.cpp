/*
 * Splits URIs into their RFC 3986 parts and resolves a reference against a base, removing dot
 * segments from the result, as RFC 3986 section 5.2 does. It also splits off a fragment, tests for
 * a scheme, percent-decodes text, and reads and writes JSON Pointer fragments, in which "~0" and
 * "~1" stand for "~" and "/". Parse is the shared first step of ResolveReference and
 * IsAbsoluteURI. Its Components hold string_views into the string it was given, so that string
 * must outlive them.
 */
#include "jsonschema/uri.h"

#include <cctype>

namespace jsonschema {

namespace {

// The five components of RFC 3986, each with whether it was present at all
// (an empty query differs from no query).
struct Components {
  std::string_view Scheme, Authority, Path, Query, Fragment;
  bool HasScheme = false, HasAuthority = false, HasQuery = false, HasFragment = false;
};

Components Parse(std::string_view uri) {
  Components c;
  size_t i = 0;
  // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
  if (!uri.empty() && std::isalpha(static_cast<unsigned char>(uri[0]))) {
    size_t j = 1;
    while (j < uri.size() &&
           (std::isalnum(static_cast<unsigned char>(uri[j])) || uri[j] == '+' || uri[j] == '-' || uri[j] == '.'))
      ++j;
    if (j < uri.size() && uri[j] == ':') {
      c.Scheme = uri.substr(0, j);
      c.HasScheme = true;
      i = j + 1;
    }
  }
  // An authority exists only where "//" opens the remaining text. It ends at the next '/', '?' or
  // '#', or at the end of the text.
  if (uri.substr(i, 2) == "//") {
    size_t end = uri.find_first_of("/?#", i + 2);
    if (end == std::string_view::npos) end = uri.size();
    c.Authority = uri.substr(i + 2, end - i - 2);
    c.HasAuthority = true;
    i = end;
  }
  // The path is whatever lies before '?' or '#', and it may be empty.
  size_t pathEnd = uri.find_first_of("?#", i);
  if (pathEnd == std::string_view::npos) pathEnd = uri.size();
  c.Path = uri.substr(i, pathEnd - i);
  i = pathEnd;
  if (i < uri.size() && uri[i] == '?') {
    size_t end = uri.find('#', i);
    if (end == std::string_view::npos) end = uri.size();
    c.Query = uri.substr(i + 1, end - i - 1);
    c.HasQuery = true;
    i = end;
  }
  if (i < uri.size() && uri[i] == '#') {
    c.Fragment = uri.substr(i + 1);
    c.HasFragment = true;
  }
  return c;
}

// RFC 3986, section 5.2.4.
std::string RemoveDotSegments(std::string_view input) {
  std::string output;
  // Each pass strips one prefix. For "/a/b/../c": "/a" and "/b" are moved to output; "/../c"
  // leaves "/c" and cuts output back to "/a"; then "/c" is appended, giving "/a/c".
  while (!input.empty()) {
    if (input.starts_with("../")) {
      input.remove_prefix(3);
    } else if (input.starts_with("./") || input.starts_with("/./")) {
      input.remove_prefix(2);
    } else if (input == "/.") {
      input = "/";
    } else if (input.starts_with("/../") || input == "/..") {
      // "/.." turns into "/", and "/../x" into "/x", keeping the leading slash. The last segment
      // of output is erased along with its slash, or all of output when it has no slash.
      input = input.size() == 3 ? std::string_view("/") : input.substr(3);
      size_t last = output.rfind('/');
      output.erase(last == std::string::npos ? 0 : last);
    } else if (input == "." || input == "..") {
      input = {};
    } else {
      // The search starts past a leading slash, so the segment moved to output carries its slash.
      size_t next = input.find('/', input[0] == '/' ? 1 : 0);
      if (next == std::string_view::npos) next = input.size();
      output.append(input.substr(0, next));
      input.remove_prefix(next);
    }
  }
  return output;
}

std::string Merge(const Components& base, std::string_view path) {
  // Otherwise the reference replaces the last segment of the base path: base "/a/b" and path "c"
  // give "/a/c".
  if (base.HasAuthority && base.Path.empty()) return "/" + std::string(path);
  size_t slash = base.Path.rfind('/');
  if (slash == std::string_view::npos) return std::string(path);
  return std::string(base.Path.substr(0, slash + 1)) + std::string(path);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string ResolveReference(std::string_view base, std::string_view reference) {
  // An empty base returns the reference as it stands, unparsed and without dot removal.
  if (base.empty()) return std::string(reference);
  Components r = Parse(reference);
  Components b = Parse(base);
  std::string scheme, authority, path, query;
  bool hasAuthority = false, hasQuery = false;
  if (r.HasScheme) {
    scheme = r.Scheme;
    hasAuthority = r.HasAuthority, authority = r.Authority;
    path = RemoveDotSegments(r.Path);
    hasQuery = r.HasQuery, query = r.Query;
  } else {
    scheme = b.Scheme;
    if (r.HasAuthority) {
      hasAuthority = true, authority = r.Authority;
      path = RemoveDotSegments(r.Path);
      hasQuery = r.HasQuery, query = r.Query;
    } else {
      hasAuthority = b.HasAuthority, authority = b.Authority;
      // A reference such as "#x" or "?q" keeps the base path unchanged. It also keeps the base
      // query unless it has its own.
      if (r.Path.empty()) {
        path = b.Path;
        if (r.HasQuery)
          hasQuery = true, query = r.Query;
        else
          hasQuery = b.HasQuery, query = b.Query;
      } else {
        path = RemoveDotSegments(r.Path[0] == '/' ? std::string(r.Path) : Merge(b, r.Path));
        hasQuery = r.HasQuery, query = r.Query;
      }
    }
  }
  std::string out;
  // The scheme is written only when it is non-empty.
  if (!scheme.empty()) out += scheme + ":";
  if (hasAuthority) out += "//" + authority;
  out += path;
  if (hasQuery) out += "?" + query;
  if (r.HasFragment) out += "#" + std::string(r.Fragment);
  return out;
}

SplitURI SplitFragment(std::string_view uri) {
  size_t hash = uri.find('#');
  // The flag tells "x#" (an empty fragment) apart from "x" (no fragment).
  if (hash == std::string_view::npos) return {uri, {}, false};
  return {uri.substr(0, hash), uri.substr(hash + 1), true};
}

// A URI counts as absolute here when it has a scheme, even if it carries a fragment.
bool IsAbsoluteURI(std::string_view uri) { return Parse(uri).HasScheme; }

std::optional<std::string> PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
    int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
    // A cut-short or non-hex escape, such as "%4" or "%zz", rejects the whole text.
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return out;
}

std::optional<std::vector<std::string>> ParsePointerFragment(std::string_view fragment) {
  // Decoding comes before splitting, so "%2F" divides tokens just as a literal '/' does.
  std::optional<std::string> decoded = PercentDecode(fragment);
  if (!decoded) return std::nullopt;
  std::vector<std::string> tokens;
  // An empty fragment names the whole document and yields zero tokens.
  if (decoded->empty()) return tokens;
  if ((*decoded)[0] != '/') return std::nullopt;
  std::string_view rest = std::string_view(*decoded).substr(1);
  // "/a~1b/" yields "a/b" and then "", since a trailing slash ends with an empty token.
  while (true) {
    size_t slash = rest.find('/');
    std::string_view raw = rest.substr(0, slash);
    std::string token;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '~') {
        token.push_back(raw[i]);
        continue;
      }
      // A '~' that is not followed by '0' or '1' rejects the pointer.
      if (i + 1 >= raw.size() || (raw[i + 1] != '0' && raw[i + 1] != '1')) return std::nullopt;
      token.push_back(raw[i + 1] == '0' ? '~' : '/');
      ++i;
    }
    tokens.push_back(std::move(token));
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return tokens;
}

// Each character is escaped on its own, so "~" becomes "~0" and is never escaped twice. The token
// "a/b" appends "/a~1b".
void AppendPointerToken(std::string& pointer, std::string_view token) {
  pointer.push_back('/');
  for (char c : token) {
    if (c == '~')
      pointer += "~0";
    else if (c == '/')
      pointer += "~1";
    else
      pointer.push_back(c);
  }
}

}  // namespace jsonschema
