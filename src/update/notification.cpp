/*
 * Builds the text of the update notice: a headline that names both versions, the upgrade page and,
 * on the first notice, the opt-out hint. ANSI styling is added only when colour is on.
 */
#include "update/notification.h"

#include "base/ansi.h"
#include "base/settings.h"
#include "msg/format.h"
#include "update/version.h"

namespace update {

namespace {

using namespace base::ansi;

// `text` wrapped in `code` and the reset when colour is on.
std::string Styled(std::string_view code, const std::string& text, bool useColor) {
  // Without colour the text comes back unchanged, with no escape codes.
  if (!useColor) return text;
  return msg::Sprintf("%s%s%s", code, text, kReset);
}

}  // namespace

std::string UpdatingPage() { return msg::Sprintf("%s/getting-started/updating-dorv/", base::kDocumentationSite); }

std::string RenderNotification(std::string_view current, std::string_view latest, bool firstNotice, bool useColor) {
  std::string headline =
      msg::Sprintf("⚡ A new version of dorv is available: %s → %s", StripVPrefix(current), StripVPrefix(latest));
  std::string text = Styled(kBold, headline, useColor);
  text += msg::Sprintf("\n  See %s for upgrade instructions.", UpdatingPage());
  if (firstNotice) {
    std::string hint =
        msg::Sprintf("dorv checks for updates once a day. Set %s=true to disable.", "DORV_DISABLE_UPDATE_CHECK");
    // The hint line is indented like the link line above it.
    text += "\n  " + Styled(kDim, hint, useColor);
  }
  return text;
}

}  // namespace update
