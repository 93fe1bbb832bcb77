#pragma once
// The project's fixed settings, in one place.

#include <string_view>

namespace base {

// Schema identifiers are "https://" + kSchemaDomain + "/<name>/v1"; a document's
// apiVersion is the identifier without its scheme.
inline constexpr std::string_view kSchemaDomain = "schemas.dorv.dev";

// The documentation site: an HTTPS origin without a trailing slash.
inline constexpr std::string_view kDocumentationSite = "https://dorv.dev";

}  // namespace base
