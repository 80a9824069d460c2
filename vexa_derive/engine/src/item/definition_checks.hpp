// Mistakes in a definition that the engine sees within one item and that would
// otherwise only show when the command is first built: two arguments, subcommands
// or values under one name, and actions whose stored type the field cannot hold.
#pragma once

#include "item/item.hpp"

namespace vexa {

// The arguments of one struct or one variant's fields: ids, short and long names
// and their aliases are unique; `Count`, `SetTrue`/`SetFalse` and `Append` fit the field.
Status check_arg_fields(const ItemsOf<InputField>& fields);

// The subcommands of one enum: names and aliases are unique.
Status check_subcommand_variants(const ItemsOf<InputVariant>& variants);

// The values of one value enum: names and aliases are unique.
Status check_value_variants(const ItemsOf<InputVariant>& variants);

}  // namespace vexa
