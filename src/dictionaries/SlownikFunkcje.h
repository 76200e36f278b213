#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of the phrase dictionaries that need no window: built-in
// contents, the search mask, what a chosen set of phrases puts into each kind
// of target, and the clipboard import.

// ---- built-in contents ----

struct DomyslnySlownik {
    QString pytanie;     // asked before the phrases are stored
    QStringList pozycje; // in this order, each in the empty group
};

// The built-in phrases of "LAB_BADANIA", "ZNZ_ZGODA" and "ZNZ_OSWIADCZENIE";
// none for any other dictionary.
std::optional<DomyslnySlownik> DomyslnaZawartoscSlownika(const QString& typ);

// ---- search ----

// The search text as a file mask: the text followed by "*", or with
// calaNazwa "*" + text + "*".
QString MaskaSzukania(const QString& szukany, bool calaNazwa);
// File-mask matching: "*" any run of characters (line breaks and "/"
// included), "?" any one character, "[abc]", "[a-z]" and "[!abc]" one
// character of (or not of) the set; letters compared without regard to case.
// A "[" without its "]" stands for itself.
bool PasujeDoMaski(const QString& tekst, const QString& maska);
// Whether a phrase is listed for the search text; an empty text lists all.
bool PasujeDoSzukania(const QString& nazwa, const QString& szukany, bool calaNazwa);

// The row text of a phrase: its first 100 characters, line breaks as blanks.
QString TekstWiersza(const QString& nazwa);

// ---- choosing ----

// What a choice is put into.
enum class RodzajCelu {
    Memo,            // a plain memo: inserted at the caret as lines
    EdycjaZEtykieta, // a labelled edit: appended after a blank
    EdycjaTms,       // the other edit: replaced
    Lista,           // a combo box: replaced
};

// The chosen phrases, each followed by a line break ("\n").
QString TekstWybrany(const QStringList& wybrane);
// The same on one line: every line break a blank (so it ends with a blank).
QString LiniaWybrana(const QStringList& wybrane);
// ICD-10 codes: the text before the first blank of each phrase that has a
// blank after its first character, trimmed, joined with ", ".
QString KodyICD10(const QStringList& wybrane);
// The parts before the first "-" (after the first character) of each phrase,
// trimmed, joined with "/".
QString KodyPrzedMyslnikiem(const QStringList& wybrane);

struct TekstZKursorem {
    QString tekst;
    int kursor = 0;
};

// Inserts into a memo's text at the caret: at the very start as it is,
// elsewhere after a line break; the caret goes after the insertion. Then
// every line that is empty or holds only blanks is removed.
TekstZKursorem WstawDoMemo(const QString& tekst, int kursor, const QString& wstawka);

// The target's text after a choice from dictionary typ. caleLinie matters only
// for "ICD10" with an edit: clear, the edit gets the codes alone.
TekstZKursorem TekstPoWyborze(RodzajCelu cel, const QString& typ, bool caleLinie,
                              const QStringList& wybrane, const QString& stary, int kursor);

// ---- clipboard import ----

enum class TrybImportu {
    KodyTrzyZnakowe = 1, // ICD-10 lines whose code has 3 characters
    KodyWszystkie = 2,   // ICD-10 lines with any code
    KazdaLinia = 3,      // every line a phrase
    Calosc = 4,          // the whole text one phrase
};

struct PozycjaImportu {
    QString nazwa;
    QString grupa;
};

// The phrases a clipboard text gives. Tabs count as blanks. ICD-10 modes:
// a line is its code (the text before its first blank), a blank and a name;
// it goes into the group named by the code's first character and is left out
// when istniejace (or an earlier line) already holds exactly that phrase.
// The text modes put every phrase into biezacaGrupa and leave out blank
// lines. Runs of blanks inside a line become one blank. Line breaks of a
// whole-text phrase are CR LF.
QList<PozycjaImportu> PozycjeZeSchowka(const QString& tekst, TrybImportu tryb,
                                       const QString& biezacaGrupa, const QStringList& istniejace);
