// The six helper attributes, as the kind of an attribute entry (from vocab/helper_attrs.def).
#pragma once

namespace vexa {

enum class AttrKind {
#define VEXA_HELPER_ATTR(kind, name, parser, args, subcommand, value_enum) kind,
#include "vocab/helper_attrs.def"
};

const char* as_str(AttrKind kind);

}  // namespace vexa
