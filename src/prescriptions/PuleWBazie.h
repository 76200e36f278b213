#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TDataModuleFak;
class _PulaNumerow;
class _PulaNumerowLista;
class _Wniosek;

// The prescription number pools as the practice data file keeps them: the
// pools a profile may take numbers from, a pool's current number stored
// safely against other copies of the program on the same file, and the pads
// of a payer's number file stored as pools. The rows are read and written by
// the data module's data/WierszePul; here they become pools and back.
//
// A failure is told one way: the operation returns false and OstatniBlad()
// says why, a Polish sentence (with SQLite's words after it where the file
// failed). Inside a transaction the caller has opened the operations join it.
class PuleWBazie
{
public:
    explicit PuleWBazie(TDataModuleFak& modul);

    QString OstatniBlad() const { return m_ostatniBlad; }

    // The active pools the profile may take numbers from (of every profile
    // when gWspolnePuleRecept is on), in row order, with corrected check
    // digits; pools whose numbers are malformed are left out. Each knows
    // which of its numbers are in use elsewhere.
    [[nodiscard]] bool WczytajPuleNumerow(int idProfilu, _PulaNumerowLista& lista);
    // Every pool of one profile for its pool list, newest first (active or
    // not); dataPul gets each pool's "data" text in the same order. Malformed
    // pools are left out, the others have their check digits corrected.
    [[nodiscard]] bool WczytajPuleProfilu(int idProfilu, QList<_PulaNumerow>& pule,
                                          QStringList& dataPul);
    // Loads the pool's row for the pool dialog: its numbers as stored, its
    // list, and the date it was entered. A pool not found (-1: a new pool)
    // leaves pula new, with idpuli -1.
    [[nodiscard]] bool WczytajPule(int idpuli, _PulaNumerow& pula, QString& data);
    [[nodiscard]] bool UsunPule(int idpuli);
    // Stores the pool's current number; nothing with NadrukRecept on. False
    // also when the pool is gone.
    [[nodiscard]] bool ZapiszNumerPuli(int idpuli, const QString& numer);
    // Stores the number only while the file still holds poprzedni as the
    // pool's current number; zamieniony tells whether it did (false: another
    // copy of the program moved it first, nothing stored). False on a
    // database error.
    [[nodiscard]] bool ZamienNumerPuli(int idpuli, const QString& numer, const QString& poprzedni,
                                       bool& zamieniony);
    // Stores what the pool dialog changed, in one transaction: the active flag,
    // and the current number only when it differs from the one the dialog
    // opened with (numerBPoczatkowy) and only while no other copy of the
    // program has moved it since: writing an older number back would hand out
    // used numbers again.
    [[nodiscard]] bool ZapiszZmianyPuli(int idpuli, const QString& numerB,
                                        const QString& numerBPoczatkowy, bool aktywna);
    // Stores a new pool of the profile, entered now with no number list;
    // refused when it shares a number with a stored pool of any profile.
    [[nodiscard]] bool DodajPule(int idProfilu, const QString& numerP, const QString& numerO,
                                 const QString& numerB, bool aktywna);
    // Take the next number as the list operations of the same names do and
    // store it at once with a compare-and-set: a pool another copy of the
    // program moved meanwhile is read again and its next free number taken;
    // a number already on a prescription, or handed out by another pool, is
    // passed over. Inside an open transaction they join it, otherwise they
    // run in their own. On failure the pools in memory are as they were; a
    // caller whose own transaction later rolls back restores them with
    // ZachowanePule.
    [[nodiscard]] bool PobierzNumerRecepty(_PulaNumerowLista& pule, const QString& typ,
                                           QString& numer, int& idPuli);
    [[nodiscard]] bool PobierzNumerZPuli(_PulaNumerowLista& pule, int idPuli, QString& numer);
    // Whether the number is on a prescription of the file already, or was
    // handed out by a pool other than idPuli (the same pad stored twice).
    [[nodiscard]] bool NumerWykorzystany(const QString& numer, int idPuli, bool& wykorzystany);
    // For each pad of a number file, the name of the profile whose pool
    // already has the first and last number it would get, or "". wspolne,
    // when given, gets for every other pad why it shares numbers with a
    // stored pool, or "".
    [[nodiscard]] bool ZaimportowaneBloczki(const _Wniosek& wniosek, QStringList& czyje,
                                            QStringList* wspolne = nullptr);
    // Stores the chosen pads (indexes into wniosek.bloczki) as pools of the
    // profile, all or none; pads stored already under any profile, pads that
    // share numbers with a stored pool, and pads that are not prescription
    // numbers, are skipped. dodane gives how many pools were added,
    // niezapisane (when given) a line for each pad skipped: its name and why.
    [[nodiscard]] bool ZapiszBloczki(int idProfilu, const _Wniosek& wniosek,
                                     const QList<int>& wybrane, int& dodane,
                                     QStringList* niezapisane = nullptr);

private:
    // The data module's reason of its last failure becomes this one's.
    bool bladBazy();
    bool bladTransakcji(const class TransakcjaZapisu& transakcja);

    TDataModuleFak& m_modul;
    QString m_ostatniBlad;
};
