#pragma once
// The fixed catalogue of lint rules. Its order is the order rules are listed in,
// and the order their findings keep when the collector cannot tell them apart.

#include <memory>
#include <vector>

#include "rules/rule.h"

namespace rules {

// Every rule in catalogue order, built fresh on each call. No rule is left out
// for any reason, the extension rules included.
std::vector<std::unique_ptr<Rule>> Catalog();

}  // namespace rules
