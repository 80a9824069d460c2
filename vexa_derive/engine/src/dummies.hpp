// Placeholder implementations emitted beside a compile error, so that the user's
// other uses of the traits do not add a cascade of errors. Each is written for the
// type with its own generics and where clause.
#pragma once

#include "syntax/input.hpp"

namespace vexa::dummies {

TokenStream parser(const InputItem& item);
TokenStream into_app(const InputItem& item);
TokenStream from_arg_matches(const InputItem& item);
TokenStream args(const InputItem& item);
TokenStream subcommand(const InputItem& item);
TokenStream value_enum(const InputItem& item);

}  // namespace vexa::dummies
