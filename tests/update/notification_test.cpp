/*
 * Tests RenderNotification, which builds the update notice from the current and latest versions, a
 * flag for the first notice and a flag for colour. The leading v is dropped from each version, and
 * the text has no final newline.
 */
#include "update/notification.h"

#include <gtest/gtest.h>

namespace {

TEST(RenderNotificationTest, FirstNoticeWithColour) {
  // The third argument adds the dimmed hint line; the fourth wraps lines in escape codes.
  EXPECT_EQ(update::RenderNotification("v1.2.3", "v1.3.0", true, true),
            "\x1b[1m\u26a1 A new version of dorv is available: 1.2.3 \u2192 1.3.0\x1b[0m\n"
            "  See https://dorv.dev/getting-started/updating-dorv/ for upgrade instructions.\n"
            "  \x1b[2mdorv checks for updates once a day. Set DORV_DISABLE_UPDATE_CHECK=true to disable.\x1b[0m");
}

TEST(RenderNotificationTest, LaterNoticeWithColourHasNoHint) {
  EXPECT_EQ(update::RenderNotification("v1.2.3", "v1.3.0", false, true),
            "\x1b[1m\u26a1 A new version of dorv is available: 1.2.3 \u2192 1.3.0\x1b[0m\n"
            "  See https://dorv.dev/getting-started/updating-dorv/ for upgrade instructions.");
}

TEST(RenderNotificationTest, WithoutColourThereAreNoEscapeCodes) {
  // Versions given without a leading v are printed as they are.
  EXPECT_EQ(update::RenderNotification("1.2.3", "1.3.0-rc.1", true, false),
            "\u26a1 A new version of dorv is available: 1.2.3 \u2192 1.3.0-rc.1\n"
            "  See https://dorv.dev/getting-started/updating-dorv/ for upgrade instructions.\n"
            "  dorv checks for updates once a day. Set DORV_DISABLE_UPDATE_CHECK=true to disable.");
  EXPECT_EQ(update::RenderNotification("v1.2.3", "v1.3.0", false, false),
            "\u26a1 A new version of dorv is available: 1.2.3 \u2192 1.3.0\n"
            "  See https://dorv.dev/getting-started/updating-dorv/ for upgrade instructions.");
}

// Checks the raw UTF-8 bytes at the start of the headline and around the arrow, apart from how the
// expected strings above spell them.
TEST(RenderNotificationTest, HeadlineBytesAreTheHighVoltageSignAndTheArrow) {
  std::string text = update::RenderNotification("v1", "v2", false, false);
  EXPECT_EQ(text.substr(0, 4), "\xe2\x9a\xa1 ");
  EXPECT_NE(text.find(" \xe2\x86\x92 "), std::string::npos);
}

}  // namespace
