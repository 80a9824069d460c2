#include "syntax/wire.hpp"

namespace vexa {
namespace {

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void put_text(std::vector<std::uint8_t>& out, const std::string& text) {
    put_u32(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

char delimiter_byte(Delimiter d) {
    switch (d) {
        case Delimiter::Parenthesis: return '(';
        case Delimiter::Bracket: return '[';
        case Delimiter::Brace: return '{';
        case Delimiter::None: return '\0';
    }
    return '\0';
}

void encode(const TokenStream& tokens, std::vector<std::uint8_t>& out) {
    for (const TokenTree& t : tokens) {
        switch (t.kind) {
            case TokenKind::Ident:
                out.push_back('i');
                put_u32(out, t.span);
                put_text(out, t.text);
                break;
            case TokenKind::Punct:
                out.push_back('p');
                put_u32(out, t.span);
                out.push_back(static_cast<std::uint8_t>(t.punct_char()));
                out.push_back(t.spacing == Spacing::Joint ? 1 : 0);
                break;
            case TokenKind::Literal:
                out.push_back('l');
                put_u32(out, t.span);
                put_text(out, t.text);
                break;
            case TokenKind::Group:
                out.push_back('g');
                put_u32(out, t.span);
                out.push_back(static_cast<std::uint8_t>(delimiter_byte(t.delimiter)));
                encode(t.stream, out);
                out.push_back('e');
                put_u32(out, t.span);
                break;
        }
    }
}

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool u8(std::uint8_t& v) {
        if (pos_ >= size_) return false;
        v = data_[pos_++];
        return true;
    }
    bool u32(std::uint32_t& v) {
        if (size_ - pos_ < 4 || pos_ > size_) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return true;
    }
    bool text(std::string& s) {
        std::uint32_t len = 0;
        if (!u32(len) || len > size_ - pos_) return false;
        s.assign(reinterpret_cast<const char*>(data_ + pos_), len);
        pos_ += len;
        return true;
    }
    bool at_end() const { return pos_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

constexpr std::size_t kMaxDepth = 256;

bool decode(Reader& r, TokenStream& out, std::size_t depth, std::string& why) {
    while (!r.at_end()) {
        std::uint8_t tag = 0;
        std::uint32_t span = 0;
        if (!r.u8(tag) || !r.u32(span)) {
            why = "truncated record";
            return false;
        }
        switch (tag) {
            case 'i':
            case 'l': {
                std::string text;
                if (!r.text(text) || text.empty()) {
                    why = "truncated or empty token text";
                    return false;
                }
                out.push_back(tag == 'i' ? TokenTree::ident(std::move(text), span)
                                         : TokenTree::literal(std::move(text), span));
                break;
            }
            case 'p': {
                std::uint8_t c = 0, joint = 0;
                if (!r.u8(c) || !r.u8(joint) || c == 0 || c >= 0x80 || joint > 1) {
                    why = "malformed punctuation record";
                    return false;
                }
                out.push_back(TokenTree::punct(static_cast<char>(c), joint ? Spacing::Joint : Spacing::Alone, span));
                break;
            }
            case 'g': {
                std::uint8_t d = 0;
                if (!r.u8(d)) {
                    why = "truncated group record";
                    return false;
                }
                Delimiter delim;
                switch (d) {
                    case '(': delim = Delimiter::Parenthesis; break;
                    case '[': delim = Delimiter::Bracket; break;
                    case '{': delim = Delimiter::Brace; break;
                    case 0: delim = Delimiter::None; break;
                    default: why = "unknown group delimiter"; return false;
                }
                if (depth >= kMaxDepth) {
                    why = "groups nested too deeply";
                    return false;
                }
                TokenStream inner;
                if (!decode(r, inner, depth + 1, why)) return false;
                out.push_back(TokenTree::group(delim, std::move(inner), span));
                break;
            }
            case 'e':
                if (depth == 0) {
                    why = "group close without an open group";
                    return false;
                }
                return true;
            default: why = "unknown record tag"; return false;
        }
    }
    if (depth != 0) {
        why = "unclosed group";
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> encode_tokens(const TokenStream& tokens) {
    std::vector<std::uint8_t> out;
    encode(tokens, out);
    return out;
}

std::optional<TokenStream> decode_tokens(const std::uint8_t* data, std::size_t size, std::string& why) {
    Reader r(data, size);
    TokenStream out;
    if (!decode(r, out, 0, why)) return std::nullopt;
    return out;
}

}  // namespace vexa
