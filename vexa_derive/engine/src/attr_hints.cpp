// The builder methods each attribute reaches, from vocab/builder_methods.def.
#include "attr_hints.hpp"

namespace vexa {
namespace {

// Only one of the four macros is defined for this include. The table relies on the .def file to
// expand the others to nothing and to drop this definition afterwards, or names would leak into
// the next table.
#define VEXA_ARG_METHOD(name) #name,
constexpr std::string_view kArg[] = {
#include "vocab/builder_methods.def"
};
#define VEXA_COMMAND_METHOD(name) #name,
constexpr std::string_view kCommand[] = {
#include "vocab/builder_methods.def"
};
#define VEXA_GROUP_METHOD(name) #name,
constexpr std::string_view kGroup[] = {
#include "vocab/builder_methods.def"
};
#define VEXA_VALUE_METHOD(name) #name,
constexpr std::string_view kValue[] = {
#include "vocab/builder_methods.def"
};
// With all four macros defined, the same list yields every builder's names, and a name shared by
// two builders appears twice.
#define VEXA_ARG_METHOD(name) #name,
#define VEXA_COMMAND_METHOD(name) #name,
#define VEXA_GROUP_METHOD(name) #name,
#define VEXA_VALUE_METHOD(name) #name,
constexpr std::string_view kAny[] = {
#include "vocab/builder_methods.def"
};

}  // namespace

std::span<const std::string_view> builder_methods(AttrKind kind) {
    switch (kind) {
        case AttrKind::Arg: return kArg;
        case AttrKind::Command: return kCommand;
        case AttrKind::Group: return kGroup;
        case AttrKind::Value: return kValue;
        case AttrKind::Vexa:
        case AttrKind::Quarn: return kAny;
    }
    return kAny;
}

}  // namespace vexa
