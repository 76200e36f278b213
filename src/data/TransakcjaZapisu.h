#pragma once

#include <QString>

class TDataModuleFak;

// A write transaction on the practice data file, or the caller's when one is
// open already. It begins with BEGIN IMMEDIATE, so the file is locked for
// writing from the first statement and what it reads stays current until
// the commit; rolled back when left without Zatwierdz(). Savers that several
// rows make one whole use it, so a caller can make several such saves one
// whole in turn.
class TransakcjaZapisu
{
public:
    explicit TransakcjaZapisu(TDataModuleFak& modul) : m_modul(modul) {}
    ~TransakcjaZapisu();
    TransakcjaZapisu(const TransakcjaZapisu&) = delete;
    TransakcjaZapisu& operator=(const TransakcjaZapisu&) = delete;

    bool Rozpocznij(QString& blad);
    // Nothing to do inside the caller's transaction: the caller commits.
    bool Zatwierdz(QString& blad);

private:
    TDataModuleFak& m_modul;
    bool m_wlasna = false;
    bool m_zakonczona = false;
};
