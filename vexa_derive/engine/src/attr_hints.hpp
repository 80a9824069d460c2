// The public setters of vexa's builders (vocab/builder_methods.def), by the attribute
// that calls them. Used only for hints: a name missing here is still forwarded.
#pragma once

#include <span>
#include <string_view>

#include "attr_kind.hpp"

namespace vexa {

// The builder methods reachable from entries of `kind` (all builders for the
// kind-neutral attributes).
std::span<const std::string_view> builder_methods(AttrKind kind);

}  // namespace vexa
