#pragma once
// Small file-system helpers shared by packages that write to disk.

#include <string>

#include "base/error.h"

namespace base {

// The system's text for an errno value, in lower case like every message
// ("no such file or directory").
std::string ErrorText(int error_number);

// Creates the folder and its missing parents with mode 0755 (an existing folder
// is fine, a link to one too: this is the caller's own path). Fails with
// "mkdir <prefix>: <system error text>" at the first part that cannot be made.
Status MakeFolders(const std::string& path);

}  // namespace base
