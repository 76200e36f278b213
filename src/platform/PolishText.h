#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

#include <string>
#include <string_view>
#include <vector>

// Polish text comparison shared by SQL and the windows: case-insensitive, in
// Polish alphabetical order ("Łódź" after "Lublin", before "Mława").
int polishCompare(const QString& a, const QString& b);

// SQL LIKE: "%" any run, "_" one character, an optional escape character;
// letters compared without regard to case, Polish letters included.
bool polishLike(const QString& text, const QString& pattern, QChar escape = QChar());

// The Polish order as bytes: two texts compare as their keys do byte by byte
// (a key that is the beginning of another comes first), so the order can be
// kept in a plain column and index that any SQLite tool reads. Letters follow
// the Polish alphabet without regard to case (a ą b c ć ... z ź ż); blanks
// and punctuation come before digits and digits before letters, as in the
// Polish collation of ICU; other accented letters sort with their base letter
// and after it when the texts are otherwise equal.
QByteArray polishSortKey(QStringView text);
// The key of several texts compared one after another (surname, then first
// name): each text's key followed by PolishSortKeySeparator.
void appendPolishSortKey(QByteArray& key, QStringView text);
inline constexpr char PolishSortKeySeparator = '\0';
// The same key from UTF-8, for the SQL functions.
void appendPolishSortKeyUtf8(std::string& key, std::string_view utf8);

// A LIKE pattern folded once and matched against many UTF-8 texts without
// converting them to QString: the patient filter runs it on every row.
class PolishLikePattern
{
public:
    // escape 0: no escape character.
    PolishLikePattern(std::string_view utf8Pattern, char32_t escape);

    bool matches(std::string_view utf8Text) const;

private:
    // A run of the pattern between two "%": literal bytes and "_" places.
    struct Element {
        bool anyOne = false;
        std::string literal; // folded UTF-8
    };
    using Piece = std::vector<Element>;

    static bool matchAt(const Piece& piece, std::string_view text, size_t& pos);
    bool findFrom(const Piece& piece, std::string_view text, size_t& pos) const;

    std::vector<Piece> m_pieces;
    mutable std::string m_folded; // the text being matched, folded
};
