/*
 * Recognises `Vec` and `Option` shapes by matching the last segment's name in the parsed type,
 * with no name resolution. `only_last_segment` finds that segment, `subty_if` adds the test for a
 * single type argument, and the classification and the unwrapping are both built on these two. The
 * pointers and references returned point into the type passed in, so they are valid only as long
 * as it is.
 */
#include "utils/ty.hpp"

namespace vexa::inline utils {
namespace {

// The one segment of a plain path type, looking through invisible groups.
const PathSegment* only_last_segment(const InputType* ty) {
    while (ty->kind == InputType::Kind::Group && !ty->elems.empty()) ty = &ty->elems.front();
    // Only a bare name counts, so `std::vec::Vec<T>` is classified as `Other`.
    if (ty->kind != InputType::Kind::Path || ty->has_qself || ty->leading_colon) return nullptr;
    if (ty->segments.size() != 1) return nullptr;
    return &ty->segments.front();
}

template <typename Predicate>
const InputType* subty_if(const InputType& ty, Predicate predicate) {
    const PathSegment* segment = only_last_segment(&ty);
    if (!segment || !predicate(*segment)) return nullptr;
    // Exactly one argument in angle brackets is required: `Vec<T, A>` does not match, nor does
    // `Vec` alone.
    if (segment->args_kind != PathSegment::Args::Angle || segment->args.size() != 1) return nullptr;
    const GenericArg& arg = segment->args.front();
    if (arg.kind != GenericArg::Kind::Type || arg.type.empty()) return nullptr;
    return &arg.type.front();
}

}  // namespace

const char* as_str(Ty ty) {
    switch (ty) {
        case Ty::Unit: return "()";
        case Ty::Vec: return "Vec<T>";
        case Ty::Option: return "Option<T>";
        case Ty::OptionOption: return "Option<Option<T>>";
        case Ty::OptionVec: return "Option<Vec<T>>";
        case Ty::Other: return "...other...";
    }
    return "";
}

const InputType* sub_type(const InputType& ty) {
    return subty_if(ty, [](const PathSegment&) { return true; });
}

const InputType* subty_if_name(const InputType& ty, std::string_view name) {
    return subty_if(ty, [name](const PathSegment& s) { return s.ident == name; });
}

bool is_generic_ty(const InputType& ty, std::string_view name) { return subty_if_name(ty, name) != nullptr; }

bool is_simple_ty(const InputType& ty, std::string_view name) {
    const PathSegment* segment = only_last_segment(&ty);
    return segment && segment->args_kind == PathSegment::Args::None && segment->ident == name;
}

bool is_unit_ty(const InputType& ty) { return ty.kind == InputType::Kind::Tuple && ty.elems.empty(); }

Sp<Ty> from_syn_ty(const InputType& ty) {
    Ty t = Ty::Other;
    if (is_unit_ty(ty)) {
        t = Ty::Unit;
    } else if (is_generic_ty(ty, "Vec")) {
        t = Ty::Vec;
    } else if (const InputType* x = subty_if_name(ty, "Option")) {
        // Only two layers are examined: `Option<Option<Vec<T>>>` is `OptionOption`, and
        // `inner_type` then gives `Vec<T>`.
        if (is_generic_ty(*x, "Option")) t = Ty::OptionOption;
        else if (is_generic_ty(*x, "Vec")) t = Ty::OptionVec;
        else t = Ty::Option;
    }
    return Sp<Ty>(t, ty.span());
}

// Peels as many layers as the classification found, one or two; a type of any other shape comes
// back itself.
const InputType& inner_type(const InputType& ty) {
    switch (from_syn_ty(ty).get()) {
        case Ty::Vec:
        case Ty::Option: {
            const InputType* sub = sub_type(ty);
            return sub ? *sub : ty;
        }
        case Ty::OptionOption:
        case Ty::OptionVec: {
            const InputType* sub = sub_type(ty);
            const InputType* subsub = sub ? sub_type(*sub) : nullptr;
            return subsub ? *subsub : ty;
        }
        case Ty::Unit:
        case Ty::Other: return ty;
    }
    return ty;
}

}  // namespace vexa::utils
