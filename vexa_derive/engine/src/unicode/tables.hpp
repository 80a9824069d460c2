#pragma once
// Generated Unicode tables (tables.cpp, written by gen_tables.py).

#include <cstdint>
#include <span>

namespace vexa::unicode_tables {

// The code points first, first + stride, ... up to last.
struct CodeRange {
    char32_t first;
    char32_t last;
    std::uint32_t stride;
};

// A strided range whose members map one-to-one to code point + delta.
struct CaseDelta {
    char32_t first;
    char32_t last;
    std::uint32_t stride;
    std::int32_t delta;
};

// A mapping to one, two or three code points; unused slots are 0.
struct CaseSpecial {
    char32_t code_point;
    char32_t mapping[3];
};

// Every table is sorted by code point, and its ranges do not overlap.
extern const std::span<const CodeRange> alphabetic;
extern const std::span<const CodeRange> numeric;  // general category Nd, Nl or No
extern const std::span<const CodeRange> lowercase;
extern const std::span<const CodeRange> uppercase;
extern const std::span<const CodeRange> white_space;
extern const std::span<const CodeRange> xid_start;
extern const std::span<const CodeRange> xid_continue;

extern const std::span<const CaseDelta> lower_deltas;
extern const std::span<const CaseDelta> upper_deltas;
extern const std::span<const CaseSpecial> lower_special;  // overrides lower_deltas
extern const std::span<const CaseSpecial> upper_special;  // overrides upper_deltas

}  // namespace vexa::unicode_tables
