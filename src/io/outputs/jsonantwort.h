#pragma once
// The JSON answers of smart plugs, read strictly into flat paths: {"PulseTime1":{"Set":130}}
// gives "PulseTime1.Set" → 130, array elements count from 0 ("a.0"). A text that is not
// exactly one JSON value, or nests deeper than a plug ever does, is no answer.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sudlino {

struct Jsonwert {
    enum class Art { Text, Zahl, Wahr, Falsch, Null, Objekt, Liste };
    Art art = Art::Null;
    std::string text;  // a text unescaped; a number as it stands
};

using Jsonantwort = std::map<std::string, Jsonwert, std::less<>>;

inline constexpr int JsonTiefe = 16;

// Every value by its path; objects and lists appear too (with an empty text). The whole
// answer is the path "".
std::optional<Jsonantwort> leseJson(std::string_view text);

// Helpers for a path of an answer: the value when it has this kind.
std::optional<double> jsonZahl(const Jsonantwort& a, std::string_view pfad);
std::optional<bool> jsonWahrheit(const Jsonantwort& a, std::string_view pfad);
std::optional<std::string> jsonText(const Jsonantwort& a, std::string_view pfad);

}  // namespace sudlino
