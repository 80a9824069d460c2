/*
 * Holds the method names that a misspelt attribute entry is compared with. Each builder's names
 * are written once as a macro, which expands into that builder's own array and again into a
 * combined array. The lookup at the end maps an attribute kind to one of these arrays and hands
 * out a view of it, so no names are copied.
 */
#include "attr_hints.hpp"

namespace vexa {
namespace {

// A macro rather than an array, because a comma-separated list can be spliced into two
// initialisers and an array cannot. The list must not end in a comma, since the combined array
// places its own commas between the macros.
#define VEXA_ARG_METHODS                                                                                              \
    "short", "long", "alias", "aliases", "short_alias", "short_aliases", "visible_alias", "visible_aliases",           \
        "visible_short_alias", "visible_short_aliases", "index", "trailing_var_arg", "last", "required", "requires",   \
        "exclusive", "global", "num_args", "value_name", "value_names", "value_hint", "ignore_case",                   \
        "allow_hyphen_values", "allow_negative_numbers", "require_equals", "value_delimiter", "value_terminator",      \
        "raw", "default_value", "default_values", "default_missing_value", "default_missing_values", "env", "help",   \
        "long_help", "display_order", "help_heading", "next_line_help", "hide", "hide_possible_values",               \
        "hide_default_value", "hide_env", "hide_env_values", "hide_short_help", "hide_long_help", "group", "groups",   \
        "default_value_if", "default_value_ifs", "required_unless_present", "required_unless_present_all",            \
        "required_unless_present_any", "required_if_eq", "required_if_eq_any", "required_if_eq_all", "requires_if",   \
        "requires_ifs", "conflicts_with", "conflicts_with_all", "overrides_with", "overrides_with_all",               \
        "number_of_values", "use_value_delimiter"

#define VEXA_COMMAND_METHODS                                                                                          \
    "bin_name", "display_name", "author", "version", "long_version", "about", "long_about", "before_help",             \
        "before_long_help", "after_help", "after_long_help", "help_template", "override_usage", "term_width",         \
        "max_term_width", "arg", "args", "group", "groups", "subcommand", "subcommands", "subcommand_required",        \
        "arg_required_else_help", "allow_external_subcommands", "external_subcommand_value_parser",                  \
        "args_conflicts_with_subcommands", "subcommand_negates_reqs", "subcommand_precedence_over_arg", "multicall",   \
        "propagate_version", "next_line_help", "disable_help_flag", "disable_version_flag", "disable_help_subcommand", \
        "disable_colored_help", "hide", "hide_possible_values", "help_expected", "infer_subcommands",                 \
        "infer_long_args", "ignore_errors", "dont_delimit_trailing_values", "allow_missing_positional",               \
        "trailing_var_arg", "allow_negative_numbers", "alias", "aliases", "visible_alias", "visible_aliases",          \
        "short_flag", "long_flag", "short_flag_alias", "long_flag_alias", "display_order", "subcommand_help_heading",  \
        "subcommand_value_name", "color", "styles", "flatten_help"

// Names belong to the list of the builder that has them. `requires_all` stands only here, so under
// `#[group(…)]` it counts as a known method, while under `#[arg(…)]` it is treated as a possible
// misspelling.
#define VEXA_GROUP_METHODS "arg", "args", "multiple", "required", "requires", "requires_all", "conflicts_with", "conflicts_with_all"

// Magic names such as `skip` need no place here, because the misspelling hint adds the magic table
// to its candidates itself.
#define VEXA_VALUE_METHODS "help", "alias", "aliases", "hide"

constexpr std::string_view kArg[] = {VEXA_ARG_METHODS};
constexpr std::string_view kCommand[] = {VEXA_COMMAND_METHODS};
constexpr std::string_view kGroup[] = {VEXA_GROUP_METHODS};
constexpr std::string_view kValue[] = {VEXA_VALUE_METHODS};
// Names shared by several builders occur more than once; `hide`, for example, comes from the
// argument, command and value lists. That does not disturb a membership test, but the array must
// not be taken for a set.
constexpr std::string_view kAny[] = {VEXA_ARG_METHODS, VEXA_COMMAND_METHODS, VEXA_GROUP_METHODS, VEXA_VALUE_METHODS};

#undef VEXA_ARG_METHODS
#undef VEXA_COMMAND_METHODS
#undef VEXA_GROUP_METHODS
#undef VEXA_VALUE_METHODS

}  // namespace

// The arrays have static storage, so the returned view stays valid for the whole run.
std::span<const std::string_view> builder_methods(AttrKind kind) {
    switch (kind) {
        case AttrKind::Arg: return kArg;
        case AttrKind::Command: return kCommand;
        case AttrKind::Group: return kGroup;
        case AttrKind::Value: return kValue;
        // These two attribute names do not say which builder an entry feeds, so a method of any
        // builder counts as known.
        case AttrKind::Vexa:
        case AttrKind::Quarn: return kAny;
    }
    // Reached only by a value outside the enumerators, which then gets the widest list.
    return kAny;
}

}  // namespace vexa
