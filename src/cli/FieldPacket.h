#pragma once
// Fields of any bytes as one text, for sending between the ranks of an
// ensemble: each field is its length in decimal digits, a colon and its
// bytes, one after another. No byte of a field (a newline in a folder's
// name, a colon, a zero byte) can end it early or be taken for the next.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CFieldPacket {
public:
    void Add(std::string_view field);
    const std::string& Text() const { return Packed; }

    // The fields of a text made by Add; none when it is damaged (a length
    // that is not a number or runs past the end).
    static std::optional<std::vector<std::string>> Split(std::string_view text);

private:
    std::string Packed;
};
