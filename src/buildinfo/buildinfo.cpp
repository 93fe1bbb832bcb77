/*
 * Returns the version and revision texts fixed in build_info.h.
 */
#include "buildinfo/buildinfo.h"

#include "buildinfo/build_info.h"

namespace buildinfo {

std::string_view Version() { return buildVersion; }
std::string_view Revision() { return buildRevision; }

}  // namespace buildinfo
