#pragma once

#include <QDate>
#include <QString>

// One patient as the windows pass it around (a D_PACJENT row).
class _PacjentInfo
{
public:
    int idp = -1; // -1: not stored yet
    QString pesel;
    QString data_ur; // "dd-mm-yyyy"
    QString imie;
    QString nazwisko;
    QString kod;
    QString miejscowosc;
    QString ulica;
    QString numerDomu;
    QString mumerMieszkania;
    QString telefon;
    QString innyDokument;
    QString uprawnienia = QStringLiteral("X");
    QString oddzialNFZ;
    QString przewlekle = QStringLiteral("X");
    bool proF = false;
    bool proA = false;

    void Wyczysc();

    QString ImieNazwisko() const;
    // Whole years; -1 when the birth date is unreadable, today or later.
    int Wiek() const;
    // "żeńska", "męska" or empty, from the PESEL's tenth digit.
    QString Plec() const;
    // Name with the age in brackets. trybFormularza: for the prescription form,
    // which shows the age only for minors and the elderly; otherwise for the
    // HTML labels of the windows, which also mark seniors.
    QString NazwaZWiekiem(bool trybFormularza) const;
    QString Adres() const;
    QString Ulica() const;
    QString Miejscowosc() const;

private:
    QDate dataUrodzenia() const;
};
