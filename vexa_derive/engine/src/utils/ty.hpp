// Field types classified by their outer shape, purely from the syntax as written.
#pragma once

#include <string_view>

#include "syntax/input.hpp"
#include "utils/spanned.hpp"

namespace vexa::inline utils {

enum class Ty { Unit, Vec, Option, OptionOption, OptionVec, Other };

const char* as_str(Ty ty);

Sp<Ty> from_syn_ty(const InputType& ty);

// The type individual values convert into: `T` of Vec<T>, Option<T>, Option<Option<T>>, Option<Vec<T>>.
const InputType& inner_type(const InputType& ty);
// The single type argument of the recognised last segment, whatever its name.
const InputType* sub_type(const InputType& ty);
// The single type argument of the recognised last segment named `name`.
const InputType* subty_if_name(const InputType& ty, std::string_view name);
bool is_generic_ty(const InputType& ty, std::string_view name);
// The recognised last segment is `name` with no generic arguments at all.
bool is_simple_ty(const InputType& ty, std::string_view name);
bool is_unit_ty(const InputType& ty);

}  // namespace vexa::utils
