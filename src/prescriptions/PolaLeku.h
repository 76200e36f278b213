#pragma once

#include <QString>
#include <QStringList>

class _LekInfo;
class _ReceptaInfo;

// What the drug fields of the prescription data window hold, as typed. The
// rules of what a prescription may hold and what a drug line keeps of the
// fields live here, apart from the window.
struct PolaLeku {
    QString nazwa;
    QString dawkowanie;
    QString postac;
    QString dawka;
    QString iloscWOpakowaniu;
    QString jednostkaMiary;
    QString ilosc = QStringLiteral("1");
    bool nieZamieniac = false;
    bool cito = false;
    bool receptura = false;  // "Lek recepturowy"
    bool psychotrop = false; // "Lek psychotropowy"
    QString trescReceptury;
    QString iloscSubstancji; // the total amount of substance in words
    bool przekroczonaDJ = false;
    QString dawkaJednorazowa;
    bool przekroczonaDD = false;
    QString dawkaDobowa;
    QString odplatnosc = QStringLiteral("100%");

    // The fields showing a drug line: a dose box is checked exactly when its
    // text is not empty; a payment level the box does not offer reads "100%".
    static PolaLeku ZLeku(const _LekInfo& lek);

    // Why the drug may not go onto the prescription, or an empty text when it
    // may. nowy: the drug is being added, not the selected one changed. The
    // first rule that applies wins, so the user is told one thing at a time.
    QString Sprawdz(const _ReceptaInfo& recepta, bool nowy) const;

    // Writes the accepted fields into the drug line, keeping of them only
    // what the drug's kind prints: a compounded drug its name, payment level,
    // text and cito; an ordinary one no text and no cito; on "Rp" no single
    // or daily dose, and no amount in words unless it is psychotropic.
    void ZapiszDo(_LekInfo& lek, bool rpw) const;
};

// The payment levels of the prescription, in the order the boxes offer them.
const QStringList& PoziomyOdplatnosci();
// The level as the boxes show it: one they do not offer, or none, is "100%".
QString PoziomOdplatnosci(const QString& tekst);
