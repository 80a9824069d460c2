// Character properties and case mapping: binary search in the generated tables.

#include "unicode/unicode.hpp"

#include <algorithm>
#include <span>

#include "unicode/tables.hpp"

namespace vexa::inline unicode {
namespace {

namespace tables = unicode_tables;

// The strided range of `table` holding `c`, or nullptr.
template <class Range>
const Range* find_range(std::span<const Range> table, char32_t c) {
    // Finds the first range that starts after `c`, so the range before it is the only one that can
    // hold `c`. This relies on the table being sorted with no overlaps.
    auto after = std::upper_bound(table.begin(), table.end(), c,
                                  [](char32_t value, const Range& range) { return value < range.first; });
    // An empty table, or a `c` below the first range, has no range to step back to.
    if (after == table.begin()) {
        return nullptr;
    }
    const Range& range = *(after - 1);
    // `range.first <= c` holds here, so the unsigned subtraction cannot wrap. With first 0x100 and
    // stride 2, 0x102 leaves remainder 0 and matches, while 0x101 leaves 1 and is rejected.
    if (c > range.last || (c - range.first) % range.stride != 0) {
        return nullptr;
    }
    return &range;
}

bool in_table(std::span<const tables::CodeRange> table, char32_t c) {
    return find_range(table, c) != nullptr;
}

// Appends the mapping of `c`, looking in `special` first because its entries override the deltas.
void append_mapped(std::u32string& out, char32_t c, std::span<const tables::CaseSpecial> special,
                   std::span<const tables::CaseDelta> deltas) {
    auto entry = std::lower_bound(special.begin(), special.end(), c,
                                  [](const tables::CaseSpecial& e, char32_t value) { return e.code_point < value; });
    if (entry != special.end() && entry->code_point == c) {
        for (char32_t mapped : entry->mapping) {
            // Zero marks an unused slot: {0x53, 0x53, 0} appends two characters.
            if (mapped != 0) {
                out.push_back(mapped);
            }
        }
        return;
    }
    const tables::CaseDelta* range = find_range(deltas, c);
    // The addition is signed because a delta may be negative: 0x61 with delta -32 gives 0x41. A
    // character in neither table maps to itself.
    out.push_back(range != nullptr ? static_cast<char32_t>(static_cast<std::int32_t>(c) + range->delta) : c);
}

}  // namespace

bool is_alphabetic(char32_t c) { return in_table(tables::alphabetic, c); }
bool is_numeric(char32_t c) { return in_table(tables::numeric, c); }
bool is_alphanumeric(char32_t c) { return is_alphabetic(c) || is_numeric(c); }
bool is_lowercase(char32_t c) { return in_table(tables::lowercase, c); }
bool is_uppercase(char32_t c) { return in_table(tables::uppercase, c); }
bool is_whitespace(char32_t c) { return in_table(tables::white_space, c); }
bool is_xid_start(char32_t c) { return in_table(tables::xid_start, c); }
bool is_xid_continue(char32_t c) { return in_table(tables::xid_continue, c); }

void append_lower(std::u32string& out, char32_t c) {
    append_mapped(out, c, tables::lower_special, tables::lower_deltas);
}

void append_upper(std::u32string& out, char32_t c) {
    append_mapped(out, c, tables::upper_special, tables::upper_deltas);
}

}  // namespace vexa::unicode
