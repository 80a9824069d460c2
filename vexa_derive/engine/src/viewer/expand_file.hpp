// A Rust source file with its vexa derives expanded in place: each item's derives of
// the four kinds leave its `#[derive(...)]` and their code follows the item. The
// rest of the file is kept as written. Items inside macro invocations and
// attributes such as `cfg_attr` are left alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::inline viewer {

// A failed derive (or unreadable source): its message and where it points,
// 1-based line and column (in characters).
struct FileDiagnostic {
    std::string message;
    std::size_t line = 1;
    std::size_t column = 1;
};

struct ExpandedFile {
    std::optional<std::string> text;  // absent when the source cannot be read as tokens
    std::vector<FileDiagnostic> errors;
};

// Expands `source`; package metadata comes from the installed host.
ExpandedFile expand_file(std::string_view source);

}  // namespace vexa::viewer
